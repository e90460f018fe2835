// One area's file database as the check reads it: the HDR, IDX and TXT files
// whole, their sizes against each other, and every record that is not marked
// deleted: its name, its description in TXT, its file in the area's directory.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/file_system.h"
#include "tovask/check/check_areas.h"
#include "tovask/check/check_directories.h"
#include "tovask/check/check_duplicates.h"
#include "tovask/check/check_names.h"
#include "tovask/check/check_report.h"

namespace qx::tovask {

// What the check keeps of the records' files across areas: every sound name,
// and, for --duplicates, the size of each file (nullptr without).
struct NamedFiles {
  NamesAcrossAreas& names;
  DuplicateContents* contents = nullptr;
};

// Checks the databases of one area after another; `directory` is nullptr when
// the area's directory could not be listed (that was reported), and the
// records' files are then not looked for. An area with none of its three files
// has no database and nothing to check.
class AreaDatabaseCheck {
 public:
  AreaDatabaseCheck(FileSystem& files, std::string file_base_path, NamedFiles named);
  void check(const CheckedArea& area, DirectoryListing* directory, CheckReport& report);

 private:
  FileSystem& files_;
  std::string file_base_path_;
  NamedFiles named_;
  // The HDR, IDX and TXT files of the area at hand, read whole into room kept
  // from one area to the next.
  std::vector<uint8_t> hdr_bytes_;
  std::vector<uint8_t> idx_bytes_;
  std::vector<uint8_t> txt_bytes_;
};

}  // namespace qx::tovask
