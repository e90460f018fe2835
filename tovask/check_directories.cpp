/*
 * Lists each area directory once and keeps track of which files in it are named by records, so
 * that the others can be noted afterwards. AreaDirectories hands out the listing for an area,
 * keyed by host path, so areas that lead to the same host path share one. The records' names are
 * then looked up in that listing, and each hit marks its file. The unnamed files can be told only
 * after every area has been through, since a name from any area that shares the listing counts.
 */
#include "tovask/check_directories.h"

#include <algorithm>

#include "platform/dos_name.h"

namespace qx::tovask {

namespace {

bool starts_with_drive(std::string_view path) {
  // An empty path is given a zero character, which is no letter, so path[0] is not read from an
  // empty view.
  const char letter = dos_upper(path.empty() ? '\0' : path[0]);
  return path.size() >= 2 && letter >= 'A' && letter <= 'Z' && path[1] == ':';
}

}  // namespace

// Builds the index by upper-cased name. named_ takes its size from the member entries_, which is
// declared before it and already filled; the parameter of nearly the same name has been moved from
// by then.
DirectoryListing::DirectoryListing(std::string dos_path, int first_area,
                                   std::vector<DirName> entries)
    : dos_path_(std::move(dos_path)),
      first_area_(first_area),
      entries_(std::move(entries)),
      named_(entries_.size(), false) {
  by_name_.reserve(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    // Directories stay out of the index, so a record whose name matches only a subdirectory finds
    // no file.
    if (entries_[i].is_directory) continue;
    auto [at, added] = by_name_.emplace(dos_upper(entries_[i].name), Slot{i});
    if (added) continue;
    // Of names that differ only in case, DOS finds the first in byte order
    // when none is spelled exactly as asked.
    case_twins_.insert(at->first);
    // With a.zip listed before A.ZIP the slot moves to the second, since 'A' (65) comes before 'a'
    // (97).
    if (entries_[i].name < entries_[at->second.entry].name) at->second.entry = i;
  }
}

DirectoryListing::Lookup DirectoryListing::name_file(std::string_view name,
                                                     const std::string& upper, int area,
                                                     uint64_t record) {
  const auto found = by_name_.find(upper);
  if (found == by_name_.end()) return {};
  Slot& slot = found->second;
  size_t index = slot.entry;
  // Only a name held in several spellings needs this scan for the exact one; if none matches, the
  // slot's entry stands.
  if (entries_[index].name != name && case_twins_.contains(upper)) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (!entries_[i].is_directory && entries_[i].name == name) index = i;
    }
  }
  named_[index] = true;
  // If records 3, 5 and 9 of area 7 name one file, 3 gets 0 and both others get 3. A call for area
  // 8 gets 0 and takes the slot over, so an area's records must be looked up together, with record
  // numbers above 0.
  const Lookup lookup{true, slot.named_by_area == area ? slot.named_by_record : 0};
  if (lookup.named_before == 0) {
    slot.named_by_area = area;
    slot.named_by_record = record;
  }
  return lookup;
}

void DirectoryListing::note_unnamed_files(CheckReport& report) const {
  std::vector<std::string_view> unnamed;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!named_[i] && !entries_[i].is_directory) unnamed.push_back(entries_[i].name);
  }
  // Sorted so that the notes do not depend on the order in which the directory was listed.
  std::sort(unnamed.begin(), unnamed.end());
  for (const std::string_view name : unnamed) {
    report.note(first_area_, dos_path_ + std::string(name), "in the directory, named by no record");
  }
}

AreaDirectories::AreaDirectories(FileSystem& files, std::string area_file)
    : files_(files), area_file_(std::move(area_file)) {}

DirectoryListing* AreaDirectories::directory_of(const CheckedArea& area, CheckReport& report) {
  if (area.path.empty()) {
    report.problem(area.number, area_file_, "the area names no directory");
    return nullptr;
  }
  if (!starts_with_drive(area.path)) {
    report.problem(area.number, area.path, "the directory does not start with a drive letter");
    return nullptr;
  }
  const std::string host = files_.host_path(area.path);
  if (host.empty()) {
    report.problem(
        area.number, area.path,
        std::string("drive ").append(1, dos_upper(area.path[0])).append(": is not mapped"));
    return nullptr;
  }
  // A failure is kept as well as a listing: a later area that leads here does not list the
  // directory again, but still gets its own finding below.
  auto [at, first] = listed_.try_emplace(host);
  Listed& listed = at->second;
  if (first) {
    DosResult<std::vector<DirName>> found = files_.list_names(area.path);
    listed.code = found.code;
    if (listed.code == DOS_OK) {
      listed.listing.emplace(area.path, area.number, std::move(found.value));
    }
  }
  if (listed.code == DOS_PATH_NOT_FOUND) {
    report.problem(area.number, area.path, "the directory does not exist");
  } else if (listed.code != DOS_OK) {
    report.problem(area.number, area.path,
                   std::string("the directory ").append(cannot_be_read(listed.code)));
  }
  // The pointer stays good while further directories are added, because a std::map does not move
  // its elements.
  return listed.listing ? &*listed.listing : nullptr;
}

void AreaDirectories::note_unnamed_files(CheckReport& report) const {
  for (const auto& [host, listed] : listed_) {
    if (listed.listing) listed.listing->note_unnamed_files(report);
  }
}

}  // namespace qx::tovask
