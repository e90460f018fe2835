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

#include "platform/file_system.h"
#include "tovask/check_areas.h"
#include "tovask/check_report.h"

namespace qx::tovask {

class DirectoryListing {
 public:
  DirectoryListing(std::string dos_path, int first_area, std::vector<DirEntry> entries);

  const std::string& dos_path() const { return dos_path_; }
  // Whether the directory holds a file of this name (case-blind, as DOS finds
  // it); the file then counts as named by a record.
  bool name_file(std::string_view name);
  // A note, under the first area that leads here, for each file no record named.
  void note_unnamed_files(CheckReport& report) const;

 private:
  std::string dos_path_;  // as the first area spells it
  int first_area_;
  std::vector<DirEntry> entries_;
  std::unordered_map<std::string, size_t> by_name_;  // upper-cased -> entry
  std::unordered_set<std::string> case_twins_;  // upper-cased names held twice or more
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
