// The areas the check goes through: every named area of FILES.QX, read whole.
#pragma once

#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "tovask/check/check_report.h"

namespace qx::tovask {

struct CheckedArea {
  int number = 0;
  std::string path;  // the record's file_path, ending with a backslash; empty when none
};

// The named areas in file order. A partial record at the end is reported and
// left out. FILES.QX that cannot be opened or read is a run-time stop: then
// there is no base to check. An empty FILES.QX is a new BBS's, unless the HDR
// directory under `file_base_path` holds the databases of areas: then the
// list was emptied, and the BBS sees none of them.
std::vector<CheckedArea> read_named_areas(FileSystem& files, const std::string& area_file,
                                          const std::string& file_base_path, CheckReport& report);

}  // namespace qx::tovask
