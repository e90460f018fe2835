// The area directories as the check sees them. The areas that lead to one host
// directory (many often share one, spelled in different ways and far apart in
// FILES.QX) are checked together: the directory is listed once for them and
// let go before the next, so the check holds one directory's listing at a
// time however large the base. The listing remembers which of its files some
// record named, so the files that no record names can be told afterwards.
#pragma once

#include <cstdint>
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

// The areas that lead to one host directory, in area order. An area whose path
// leads to none (no path, no drive letter, an unmapped drive) is a group of
// its own with no host.
struct DirectoryGroup {
  std::string host;
  std::vector<const CheckedArea*> areas;
};
// In the order of each group's first area.
std::vector<DirectoryGroup> group_by_directory(const FileSystem& files,
                                               const std::vector<CheckedArea>& areas);

class DirectoryListing {
 public:
  // `entries` in byte order of their names, as a directory search gives them.
  DirectoryListing(std::string dos_path, int first_area, std::vector<DirEntry> entries);

  const std::string& dos_path() const { return dos_path_; }
  // What the directory knows of a name a record gives.
  struct Lookup {
    bool there = false;         // the directory holds a file of that name
    bool first_named = false;   // no record named that file before
    uint64_t size = 0;          // the file's size in bytes
    uint64_t named_before = 0;  // the earlier record of the same area naming it, 0 if none
  };
  // Looks a name up case-blind, as DOS finds it (`upper` is the name
  // upper-cased), and counts it as named by record `record` of `area`. The
  // areas come one after another, so the last area to name a file is enough
  // to tell a name listed twice in one area.
  Lookup name_file(std::string_view name, const std::string& upper, int area, uint64_t record);
  // Once every area of the directory named its files: a note, under the first
  // area, for each file no record named; a problem for each name that differs
  // only in case from one before it (DOS finds one of them under both); and a
  // problem for each record that names an empty file, or one that is not a
  // regular file (a pipe, a socket, a device).
  void report_files(CheckReport& report) const;

 private:
  std::string dos_path_;  // as the first area spells it
  int first_area_;
  std::vector<DirEntry> entries_;
  struct Slot {
    size_t entry = 0;       // the file DOS finds under the name
    int named_by_area = 0;  // the last area and record that named it
    uint64_t named_by_record = 0;
  };
  std::unordered_map<std::string, Slot> by_name_;  // upper-cased name
  std::unordered_set<std::string> case_twins_;     // upper-cased names held twice or more
  std::vector<bool> named_;
  struct UnusableFile {
    int area = 0;
    uint64_t record = 0;
    size_t entry = 0;
  };
  std::vector<UnusableFile> unusable_named_;
};

// One group's directory, listed once when its areas lead to one.
class ListedDirectory {
 public:
  ListedDirectory(FileSystem& files, const DirectoryGroup& group);

  // The listing for one of the group's areas; nullptr after reporting why
  // there is none: no path, no drive letter, an unmapped drive, no such
  // directory, or one that cannot be read. `area_file` is FILES.QX, named for
  // an area without a path.
  DirectoryListing* listing_for(const CheckedArea& area, const std::string& area_file,
                                CheckReport& report);
  void report_files(CheckReport& report) const;

 private:
  const FileSystem& files_;
  DosCode code_ = DOS_OK;
  std::optional<DirectoryListing> listing_;
};

}  // namespace qx::tovask
