#include "tovask/check/check_directories.h"

#include <algorithm>

#include "platform/files/dos_name.h"
#include "platform/files/file_search.h"

namespace qx::tovask {

namespace {

bool starts_with_drive(std::string_view path) {
  const char letter = dos_upper(path.empty() ? '\0' : path[0]);
  return path.size() >= 2 && letter >= 'A' && letter <= 'Z' && path[1] == ':';
}

}  // namespace

DosResult<std::vector<std::string>> file_names_in(FileSystem& files, const std::string& directory) {
  return names_matching(files, directory + "*.*", ATTR_HIDDEN | ATTR_SYSTEM);
}

DirectoryListing::DirectoryListing(std::string dos_path, int first_area,
                                   std::vector<std::string> names)
    : dos_path_(std::move(dos_path)),
      first_area_(first_area),
      names_(std::move(names)),
      named_(names_.size(), false) {
  by_name_.reserve(names_.size());
  for (size_t i = 0; i < names_.size(); ++i) {
    auto [at, added] = by_name_.emplace(dos_upper(names_[i]), Slot{i});
    if (added) continue;
    // Of names that differ only in case, DOS finds the first in byte order
    // when none is spelled exactly as asked.
    case_twins_.insert(at->first);
    if (names_[i] < names_[at->second.entry]) at->second.entry = i;
  }
}

DirectoryListing::Lookup DirectoryListing::name_file(std::string_view name,
                                                     const std::string& upper, int area,
                                                     uint64_t record) {
  const auto found = by_name_.find(upper);
  if (found == by_name_.end()) return {};
  Slot& slot = found->second;
  size_t index = slot.entry;
  if (names_[index] != name && case_twins_.contains(upper)) {
    for (size_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == name) index = i;
    }
  }
  named_[index] = true;
  const Lookup lookup{true, slot.named_by_area == area ? slot.named_by_record : 0};
  if (lookup.named_before == 0) {
    slot.named_by_area = area;
    slot.named_by_record = record;
  }
  return lookup;
}

void DirectoryListing::note_unnamed_files(CheckReport& report) const {
  std::vector<std::string_view> unnamed;
  for (size_t i = 0; i < names_.size(); ++i) {
    if (!named_[i]) unnamed.push_back(names_[i]);
  }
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
  auto [at, first] = listed_.try_emplace(host);
  Listed& listed = at->second;
  if (first) {
    DosResult<std::vector<std::string>> found = file_names_in(files_, area.path);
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
  return listed.listing ? &*listed.listing : nullptr;
}

void AreaDirectories::note_unnamed_files(CheckReport& report) const {
  for (const auto& [host, listed] : listed_) {
    if (listed.listing) listed.listing->note_unnamed_files(report);
  }
}

}  // namespace qx::tovask
