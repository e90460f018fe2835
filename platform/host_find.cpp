// FileSystem directory search (DOS find first/next) and file date and time.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/dos_time.h"
#include "platform/file_system.h"
#include "platform/host_lookup.h"

namespace qx {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// The directory part of a search pattern ("C:\QX\" of "C:\QX\FDB*.*") and the
// name pattern after it.
std::pair<std::string_view, std::string_view> split_pattern(std::string_view pattern) {
  size_t cut = pattern.find_last_of("\\/");
  if (cut == std::string_view::npos && pattern.size() >= 2 && pattern[1] == ':') cut = 1;
  if (cut == std::string_view::npos) return {{}, pattern};
  return {pattern.substr(0, cut + 1), pattern.substr(cut + 1)};
}

uint8_t attributes_of(std::string_view name, const struct stat& info) {
  uint8_t attributes = 0;
  if (S_ISDIR(info.st_mode)) {
    attributes |= ATTR_DIRECTORY;
  } else if (!S_ISREG(info.st_mode)) {
    attributes |= ATTR_SYSTEM;  // devices, pipes, sockets: nothing a program should open
  }
  if (name.starts_with('.')) attributes |= ATTR_HIDDEN;
  if ((info.st_mode & S_IWUSR) == 0) attributes |= ATTR_READ_ONLY;
  return attributes;
}

using OpenDirectory = std::unique_ptr<DIR, DirCloser>;

// The host directory opened for reading its entries; the DOS code otherwise.
DosResult<OpenDirectory> open_directory(const std::string& directory) {
  if (directory.empty()) return {DOS_PATH_NOT_FOUND, nullptr};
  OpenDirectory dir(opendir(directory.c_str()));
  if (!dir) {
    const int error = errno;
    return {error == ENOENT ? DOS_PATH_NOT_FOUND : dos_code_from_errno(error), nullptr};
  }
  return {DOS_OK, std::move(dir)};
}

}  // namespace

DosResult<std::vector<DirEntry>> FileSystem::find(std::string_view pattern,
                                                  uint8_t attribute_mask) {
  if (const DosCode fault = fault_point()) return {fault, {}};
  const auto [directory_part, name_pattern] = split_pattern(pattern);
  DosResult<OpenDirectory> opened = open_directory(host_path(directory_part));
  if (!opened.ok()) return {opened.code, {}};
  const OpenDirectory& dir = opened.value;
  constexpr uint8_t FILTERED = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY;
  std::vector<DirEntry> entries;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !matches_dos_wildcard(name_pattern, name)) continue;
    struct stat info{};
    // A dangling link is nothing DOS could show. Relative to the open directory,
    // so a large directory is not walked down from the root once per entry.
    if (fstatat(dirfd(dir.get()), entry->d_name, &info, 0) != 0) continue;
    const uint8_t attributes = attributes_of(name, info);
    if ((attributes & FILTERED & ~attribute_mask) != 0) continue;
    const bool is_directory = (attributes & ATTR_DIRECTORY) != 0;
    entries.push_back(DirEntry{std::string(name), attributes,
                               is_directory ? 0 : static_cast<uint64_t>(info.st_size),
                               pack_dos_time(info.st_mtime)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  if (entries.empty()) return {DOS_NO_MORE_FILES, {}};
  return {DOS_OK, std::move(entries)};
}

DosResult<std::vector<DirName>> FileSystem::list_names(std::string_view directory) {
  if (const DosCode fault = fault_point()) return {fault, {}};
  DosResult<OpenDirectory> opened = open_directory(host_path(directory));
  if (!opened.ok()) return {opened.code, {}};
  std::vector<DirName> names;
  while (const dirent* entry = readdir(opened.value.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    bool is_directory = entry->d_type == DT_DIR;
    // A link, or a file system that does not say, needs a look at the entry
    // itself; a dangling link is left out, as the search leaves it out.
    if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
      struct stat info{};
      if (fstatat(dirfd(opened.value.get()), entry->d_name, &info, 0) != 0) continue;
      is_directory = S_ISDIR(info.st_mode);
    }
    names.push_back(DirName{std::string(name), is_directory});
  }
  return {DOS_OK, std::move(names)};
}

DosResult<uint32_t> FileSystem::file_time(std::string_view path) {
  if (const DosCode fault = fault_point()) return {fault, 0};
  const std::string host = host_path(path);
  if (host.empty()) return {DOS_PATH_NOT_FOUND, 0};
  struct stat info{};
  if (stat(host.c_str(), &info) != 0) return {failure_code(errno, host), 0};
  return {DOS_OK, pack_dos_time(info.st_mtime)};
}

DosCode FileSystem::set_file_time(std::string_view path, uint32_t dos_time) {
  if (const DosCode fault = fault_point()) return fault;
  const std::string host = host_path(path);
  if (host.empty()) return DOS_PATH_NOT_FOUND;
  const struct timespec times[2] = {{0, UTIME_OMIT}, {unpack_dos_time(dos_time), 0}};
  if (utimensat(AT_FDCWD, host.c_str(), times, 0) != 0) return failure_code(errno, host);
  return DOS_OK;
}

}  // namespace qx
