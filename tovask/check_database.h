// One area's file database as the check reads it: the HDR, IDX and TXT files
// whole, their sizes against each other, and every record that is not marked
// deleted: its name, its description in TXT, its file in the area's directory.
#pragma once

#include <string>

#include "platform/file_system.h"
#include "tovask/check_areas.h"
#include "tovask/check_directories.h"
#include "tovask/check_report.h"

namespace qx::tovask {

// `directory` is nullptr when the area's directory could not be listed (that
// was reported); the records' files are then not looked for. An area with none
// of its three files has no database and nothing to check.
void check_area_database(FileSystem& files, const std::string& file_base_path,
                         const CheckedArea& area, DirectoryListing* directory,
                         CheckReport& report);

}  // namespace qx::tovask
