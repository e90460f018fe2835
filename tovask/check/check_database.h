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
// and, for --duplicates, the size of each file; nullptr for what is not kept
// (a second look at an area keeps nothing).
struct NamedFiles {
  NamesAcrossAreas* names = nullptr;
  DuplicateContents* contents = nullptr;
};

// Checks the databases of the areas of one directory group after another. The
// HDR and IDX files of all the group's areas are read before the directory is
// listed: an upload at a node lands its file first and appends its records
// after, so a record read always finds its file in a listing taken later.
// Then each area's TXT file is read (a node appends the description before
// the records) and its records checked; `directory` is nullptr when the
// area's directory could not be listed (that was reported), and the records'
// files are then not looked for. An area with none of its three files has no
// database and nothing to check.
class AreaDatabaseCheck {
 public:
  AreaDatabaseCheck(FileSystem& files, std::string file_base_path);
  void read_records(const std::vector<const CheckedArea*>& areas);
  // The `index`th area given to read_records.
  void check(size_t index, DirectoryListing* directory, NamedFiles named, CheckReport& report);

 private:
  FileSystem& files_;
  std::string file_base_path_;
  // One area's HDR and IDX files as read, their room kept from one group to
  // the next; and the TXT file of the area at hand.
  struct HeldRecords {
    const CheckedArea* area = nullptr;
    std::vector<uint8_t> hdr_bytes;
    std::vector<uint8_t> idx_bytes;
    DosResult<bool> hdr;
    DosResult<bool> idx;
  };
  std::vector<HeldRecords> held_;
  size_t held_count_ = 0;
  std::vector<uint8_t> txt_bytes_;
};

}  // namespace qx::tovask
