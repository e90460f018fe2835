#include "tovask/check_directories.h"

#include "platform/dos_name.h"

namespace qx::tovask {

namespace {

bool starts_with_drive(std::string_view path) {
  const char letter = dos_upper(path.empty() ? '\0' : path[0]);
  return path.size() >= 2 && letter >= 'A' && letter <= 'Z' && path[1] == ':';
}

}  // namespace

DirectoryListing::DirectoryListing(std::string dos_path, int first_area,
                                   std::vector<DirEntry> entries)
    : dos_path_(std::move(dos_path)),
      first_area_(first_area),
      entries_(std::move(entries)),
      named_(entries_.size(), false) {
  by_name_.reserve(entries_.size());
  for (size_t i = 0; i < entries_.size(); ++i) {
    if ((entries_[i].attributes & ATTR_DIRECTORY) != 0) continue;
    // The listing is sorted: the first of names that differ only in case is
    // the one DOS finds when none is spelled exactly as asked.
    auto [at, added] = by_name_.emplace(dos_upper(entries_[i].name), i);
    if (!added) case_twins_.insert(at->first);
  }
}

bool DirectoryListing::name_file(std::string_view name) {
  const auto found = by_name_.find(dos_upper(name));
  if (found == by_name_.end()) return false;
  size_t index = found->second;
  if (entries_[index].name != name && case_twins_.contains(found->first)) {
    for (size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].name == name) index = i;
    }
  }
  named_[index] = true;
  return true;
}

void DirectoryListing::note_unnamed_files(CheckReport& report) const {
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (named_[i] || (entries_[i].attributes & ATTR_DIRECTORY) != 0) continue;
    report.note(first_area_, dos_path_ + entries_[i].name, "in the directory, named by no record");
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
    report.problem(area.number, area.path,
                   std::string("drive ").append(1, dos_upper(area.path[0])).append(": is not mapped"));
    return nullptr;
  }
  auto [at, first] = listed_.try_emplace(host);
  Listed& listed = at->second;
  if (first) {
    DosResult<std::vector<DirEntry>> found = files_.find(area.path + "*.*", ATTR_ANY_FILE);
    listed.code = found.code == DOS_NO_MORE_FILES ? DOS_OK : found.code;
    if (listed.code == DOS_OK) listed.listing.emplace(area.path, area.number, std::move(found.value));
  }
  if (listed.code == DOS_PATH_NOT_FOUND) {
    report.problem(area.number, area.path, "the directory does not exist");
  } else if (listed.code != DOS_OK) {
    report.problem(area.number, area.path,
                   "the directory " + cannot_be_read(listed.code));
  }
  return listed.listing ? &*listed.listing : nullptr;
}

void AreaDirectories::note_unnamed_files(CheckReport& report) const {
  for (const auto& [host, listed] : listed_) {
    if (listed.listing) listed.listing->note_unnamed_files(report);
  }
}

}  // namespace qx::tovask
