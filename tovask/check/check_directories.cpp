#include "tovask/check/check_directories.h"

#include "platform/files/dos_name.h"
#include "platform/files/file_search.h"

namespace qx::tovask {

namespace {

bool starts_with_drive(std::string_view path) {
  const char letter = dos_upper(path.empty() ? '\0' : path[0]);
  return path.size() >= 2 && letter >= 'A' && letter <= 'Z' && path[1] == ':';
}

// The host directory an area leads to; empty when it leads to none.
std::string host_of(const FileSystem& files, const CheckedArea& area) {
  if (area.path.empty() || !starts_with_drive(area.path)) return {};
  return files.host_path(area.path);
}

// Each name's entries: a search that matches nothing is an empty directory.
DosResult<std::vector<DirEntry>> entries_in(FileSystem& files, const std::string& directory) {
  // The pattern is appended as it stands, so the directory must end with a backslash: "C:\UTIL\"
  // searches "C:\UTIL\*.*".
  DosResult<std::vector<DirEntry>> found = files.find(directory + "*.*", ATTR_HIDDEN | ATTR_SYSTEM);
  if (found.code == DOS_NO_MORE_FILES) found.code = DOS_OK;
  return found;
}

// The host layer marks what is no regular file (a pipe, a socket, a device)
// as a system file: no caller can download it, whatever its size says.
bool is_regular(const DirEntry& entry) {
  return (entry.attributes & ATTR_SYSTEM) == 0;
}

}  // namespace

DosResult<std::vector<std::string>> file_names_in(FileSystem& files, const std::string& directory) {
  return names_matching(files, directory + "*.*", ATTR_HIDDEN | ATTR_SYSTEM);
}

// The map gives each host's place in `groups`: areas 1 and 3 on one host, with a pathless area 2
// between them, give {1, 3} and {2}. The groups point into `areas`, which must outlive them and
// not be resized.
std::vector<DirectoryGroup> group_by_directory(const FileSystem& files,
                                               const std::vector<CheckedArea>& areas) {
  std::vector<DirectoryGroup> groups;
  std::unordered_map<std::string, size_t> group_of_host;
  for (const CheckedArea& area : areas) {
    std::string host = host_of(files, area);
    if (host.empty()) {
      groups.push_back({{}, {&area}});
      continue;
    }
    // groups.size() is the place the new group is about to take, so the push must follow before
    // anything else is added.
    const auto [at, added] = group_of_host.try_emplace(host, groups.size());
    if (added) groups.push_back({std::move(host), {}});
    groups[at->second].areas.push_back(&area);
  }
  return groups;
}

// named_ takes its size from the member entries_, which is declared, and so initialised, before
// it; the parameter has been moved from by then.
DirectoryListing::DirectoryListing(std::string dos_path, int first_area,
                                   std::vector<DirEntry> entries)
    : dos_path_(std::move(dos_path)),
      first_area_(first_area),
      entries_(std::move(entries)),
      named_(entries_.size(), false) {
  by_name_.reserve(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    // A name already there keeps its slot, so the slot holds the lowest index: with "README" at 0
    // and "ReadMe" at 1 it stays at 0.
    auto [at, added] = by_name_.emplace(dos_upper(entries_[i].name), Slot{i});
    if (added) continue;
    // Of names that differ only in case, DOS finds the first in byte order
    // when none is spelled exactly as asked; the entries come in that order.
    case_twins_.insert(at->first);
  }
}

DirectoryListing::Lookup DirectoryListing::name_file(std::string_view name,
                                                     const std::string& upper, int area,
                                                     uint64_t record) {
  const auto found = by_name_.find(upper);
  if (found == by_name_.end()) return {};
  Slot& slot = found->second;
  size_t index = slot.entry;
  if (entries_[index].name != name && case_twins_.contains(upper)) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].name == name) index = i;
    }
  }
  const Lookup lookup{true, !named_[index], entries_[index].size,
                      slot.named_by_area == area ? slot.named_by_record : 0};
  named_[index] = true;
  if (lookup.named_before == 0) {
    slot.named_by_area = area;
    slot.named_by_record = record;
    if (lookup.size == 0 || !is_regular(entries_[index])) {
      unusable_named_.push_back({area, record, index});
    }
  }
  return lookup;
}

void DirectoryListing::report_files(CheckReport& report) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!named_[i]) {
      report.note(first_area_, dos_path_ + entries_[i].name,
                  "in the directory, named by no record");
    }
  }
  for (size_t i = 0; !case_twins_.empty() && i < entries_.size(); ++i) {
    const size_t first = by_name_.at(dos_upper(entries_[i].name)).entry;
    if (first == i) continue;
    report.problem(first_area_, dos_path_ + entries_[i].name,
                   std::string("differs only in case from ")
                       .append(entries_[first].name)
                       .append(": a record reaches this file only when it spells the name "
                               "exactly so"));
  }
  for (const UnusableFile& unusable : unusable_named_) {
    const DirEntry& entry = entries_[unusable.entry];
    report.problem(unusable.area, dos_path_ + entry.name,
                   std::string("record ")
                       .append(std::to_string(unusable.record))
                       .append(is_regular(entry) ? ": empty (0 bytes)" : ": not a regular file"));
  }
}

// A group without a host keeps DOS_OK and no listing; listing_for turns its areas away by their
// paths before it looks at the code.
ListedDirectory::ListedDirectory(FileSystem& files, const DirectoryGroup& group) : files_(files) {
  if (group.host.empty()) return;
  const CheckedArea& first = *group.areas.front();
  DosResult<std::vector<DirEntry>> found = entries_in(files, first.path);
  code_ = found.code;
  if (code_ == DOS_OK) listing_.emplace(first.path, first.number, std::move(found.value));
}

DirectoryListing* ListedDirectory::listing_for(const CheckedArea& area,
                                               const std::string& area_file, CheckReport& report) {
  if (area.path.empty()) {
    report.problem(area.number, area_file, "the area names no directory");
    return nullptr;
  }
  if (!starts_with_drive(area.path)) {
    report.problem(area.number, area.path, "the directory does not start with a drive letter");
    return nullptr;
  }
  if (files_.host_path(area.path).empty()) {
    report.problem(
        area.number, area.path,
        std::string("drive ").append(1, dos_upper(area.path[0])).append(": is not mapped"));
    return nullptr;
  }
  if (code_ == DOS_PATH_NOT_FOUND) {
    report.problem(area.number, area.path, "the directory does not exist");
  } else if (code_ != DOS_OK) {
    report.problem(area.number, area.path, std::string("the directory ").append(cannot_be_read(code_)))
        .failed_read = true;
  }
  return listing_ ? &*listing_ : nullptr;
}

void ListedDirectory::report_files(CheckReport& report) const {
  if (listing_) listing_->report_files(report);
}

}  // namespace qx::tovask
