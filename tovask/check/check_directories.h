// The area directories as the check sees them: each host directory is listed
// once, however many areas lead there (many areas often share one), and the
// listing remembers which of its files some record named, so the files that no
// record names can be told afterwards.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/files/file_system.h"
#include "tovask/check/check_areas.h"
#include "tovask/check/check_report.h"

namespace qx::tovask {

// The names of the files in a DOS directory (ending with a backslash), hidden
// ones too, subdirectories left out; an empty directory is DOS_OK with no name.
DosResult<std::vector<std::string>> file_names_in(FileSystem& files, const std::string& directory);

class DirectoryListing {
 public:
  DirectoryListing(std::string dos_path, int first_area, std::vector<std::string> names);

  const std::string& dos_path() const { return dos_path_; }
  // What the directory knows of a name a record gives.
  struct Lookup {
    bool there = false;         // the directory holds a file of that name
    uint64_t named_before = 0;  // the earlier record of the same area naming it, 0 if none
  };
  // Looks a name up case-blind, as DOS finds it (`upper` is the name
  // upper-cased), and counts it as named by record `record` of `area`. The
  // areas come one after another, so the last area to name a file is enough
  // to tell a name listed twice in one area.
  Lookup name_file(std::string_view name, const std::string& upper, int area, uint64_t record);
  // A note, under the first area that leads here, for each file no record named.
  void note_unnamed_files(CheckReport& report) const;

 private:
  std::string dos_path_;  // as the first area spells it
  int first_area_;
  std::vector<std::string> names_;
  struct Slot {
    size_t entry = 0;       // the file DOS finds under the name
    int named_by_area = 0;  // the last area and record that named it
    uint64_t named_by_record = 0;
  };
  std::unordered_map<std::string, Slot> by_name_;  // upper-cased name
  std::unordered_set<std::string> case_twins_;     // upper-cased names held twice or more
  std::vector<bool> named_;
};

class AreaDirectories {
 public:
  AreaDirectories(FileSystem& files, std::string area_file);

  // The listing of the area's directory; nullptr after reporting why there is
  // none: no path, no drive letter, an unmapped drive, no such directory.
  DirectoryListing* directory_of(const CheckedArea& area, CheckReport& report);
  void note_unnamed_files(CheckReport& report) const;

 private:
  struct Listed {
    DosCode code = DOS_OK;
    std::optional<DirectoryListing> listing;
  };
  FileSystem& files_;
  std::string area_file_;                 // FILES.QX, for an area without a path
  std::map<std::string, Listed> listed_;  // by host path
};

}  // namespace qx::tovask
