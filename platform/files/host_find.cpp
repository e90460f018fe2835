// FileSystem directory search (DOS find first/next) and file date and time.
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>

#include "platform/files/dos_time.h"
#include "platform/files/file_system.h"
#include "platform/files/host_lookup.h"

namespace qx {
namespace {

// Answers DOS file searches from the host's directory stream, and reads and sets modification
// times in packed DOS form. Both search calls run through search, which splits the pattern, opens
// the directory part, filters entries by wildcard and then by attributes, and sorts what is left.
// They differ in cost: a names-only search takes the type from the directory entry where it can,
// while a detailed one stats each matching name. The time calls skip the search and work on one
// resolved path.
struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// The directory part of a search pattern ("C:\QX\" of "C:\QX\FDB*.*") and the
// name pattern after it.
std::pair<std::string_view, std::string_view> split_pattern(std::string_view pattern) {
  // The separator stays with the directory part. With no slash, a drive prefix still counts as
  // one: "C:FDB*.*" is cut at index 1 into "C:" and "FDB*.*". A bare "FDB*.*" gives an empty
  // directory part.
  size_t cut = pattern.find_last_of("\\/");
  if (cut == std::string_view::npos && pattern.size() >= 2 && pattern[1] == ':') cut = 1;
  if (cut == std::string_view::npos) return {{}, pattern};
  return {pattern.substr(0, cut + 1), pattern.substr(cut + 1)};
}

// The caller passes a stat that followed links, so a link to a directory is marked as a directory
// and a link to a file as a plain file.
uint8_t attributes_of(std::string_view name, const struct stat& info) {
  uint8_t attributes = 0;
  if (S_ISDIR(info.st_mode)) {
    attributes |= ATTR_DIRECTORY;
  } else if (!S_ISREG(info.st_mode)) {
    attributes |= ATTR_SYSTEM;  // devices, pipes, sockets: nothing a program should open
  }
  if (name.starts_with('.')) attributes |= ATTR_HIDDEN;
  // Only the owner's write bit counts, the same bit that decides whether a file may be removed or
  // replaced.
  if ((info.st_mode & S_IWUSR) == 0) attributes |= ATTR_READ_ONLY;
  return attributes;
}

using OpenDirectory = std::unique_ptr<DIR, DirCloser>;

// The walked directory opened for reading its entries; the DOS code otherwise.
DosResult<OpenDirectory> open_directory(const Walked& walked) {
  if (!walked.found) {
    const bool missing = walked.error == 0 || walked.error == ENOENT || walked.error == ENOTDIR;
    return {missing ? DOS_PATH_NOT_FOUND : dos_code_from_errno(walked.error), nullptr};
  }
  const int fd = walked.directory->open_for_reading();
  OpenDirectory dir(fd < 0 ? nullptr : fdopendir(fd));
  if (!dir) {
    const int error = errno;
    if (fd >= 0) ::close(fd);
    return {error == ENOENT ? DOS_PATH_NOT_FOUND : dos_code_from_errno(error), nullptr};
  }
  return {DOS_OK, std::move(dir)};
}

// The attributes of an entry whose type the directory tells, as attributes_of
// gives them, without the read-only bit (only the mode has it).
uint8_t attributes_of_type(std::string_view name, unsigned char type) {
  // A link or an unknown type would come out as ATTR_SYSTEM here, so search must send those
  // entries to fstatat instead.
  uint8_t attributes = 0;
  if (type == DT_DIR) {
    attributes |= ATTR_DIRECTORY;
  } else if (type != DT_REG) {
    attributes |= ATTR_SYSTEM;
  }
  if (name.starts_with('.')) attributes |= ATTR_HIDDEN;
  return attributes;
}

}  // namespace

DosResult<std::vector<DirEntry>> FileSystem::find(std::string_view pattern,
                                                  uint8_t attribute_mask) {
  return search(pattern, attribute_mask, true);
}

DosResult<std::vector<std::string>> FileSystem::find_names(std::string_view pattern,
                                                           uint8_t attribute_mask) {
  // Entries found without details may hold nothing but the name, so only the name is passed on.
  // When the search fails the list is empty and its code goes through unchanged.
  auto found = search(pattern, attribute_mask, false);
  std::vector<std::string> names;
  names.reserve(found.value.size());
  for (DirEntry& entry : found.value) names.push_back(std::move(entry.name));
  return {found.code, std::move(names)};
}

DosResult<std::vector<DirEntry>> FileSystem::search(std::string_view pattern,
                                                    uint8_t attribute_mask, bool details) {
  if (const DosCode fault = fault_point()) return {fault, {}};
  const auto [directory_part, name_pattern] = split_pattern(pattern);
  DosResult<OpenDirectory> opened = open_directory(walk(directory_part));
  if (!opened.ok()) return {opened.code, {}};
  const OpenDirectory& dir = opened.value;
  constexpr uint8_t FILTERED = ATTR_HIDDEN | ATTR_SYSTEM | ATTR_DIRECTORY;
  std::vector<DirEntry> entries;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view name = entry->d_name;
    if (name == "." || name == ".." || !matches_dos_wildcard(name_pattern, name)) continue;
    if (!details && entry->d_type != DT_LNK && entry->d_type != DT_UNKNOWN) {
      const uint8_t attributes = attributes_of_type(name, entry->d_type);
      if ((attributes & FILTERED & ~attribute_mask) == 0) entries.push_back({std::string(name)});
      continue;
    }
    struct stat info{};
    // A dangling link is nothing DOS could show. Relative to the open
    // directory, so a thousand entries do not walk its path a thousand times.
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

DosResult<uint32_t> FileSystem::file_time(std::string_view path) {
  if (const DosCode fault = fault_point()) return {fault, 0};
  const Location at = locate(path);
  if (!at.directory) return {at.unreached, 0};
  struct stat info{};
  if (fstatat(at.fd(), at.name.c_str(), &info, 0) != 0) return {dos_code_from_errno(errno), 0};
  return {DOS_OK, pack_dos_time(info.st_mtime)};
}

DosCode FileSystem::set_file_time(std::string_view path, uint32_t dos_time) {
  if (const DosCode fault = fault_point()) return fault;
  const Location at = locate(path);
  if (!at.directory) return at.unreached;
  const struct timespec times[2] = {{0, UTIME_OMIT}, {unpack_dos_time(dos_time), 0}};
  // A link under the name has its own time set, never its target's.
  if (utimensat(at.fd(), at.name.c_str(), times, AT_SYMLINK_NOFOLLOW) != 0) {
    return dos_code_from_errno(errno);
  }
  return DOS_OK;
}

}  // namespace qx
