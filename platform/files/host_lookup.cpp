// Case-blind lookup of host names and small host path helpers.
#include "platform/files/host_lookup.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "platform/files/dos_name.h"

namespace qx {
namespace {

// Turns names spelled without regard to case into the names on disk, and turns failed host calls
// into DOS codes. resolve_directory walks a path one component at a time, asking either the given
// pictures or find_case_blind for each, and joins the answers. The small path helpers serve both
// that walk and the choice between a missing file and a missing path.
struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

// lstat does not follow links, so a dangling link still counts as a name that is taken.
bool exists(const std::string& host_path) {
  struct stat info {};
  return lstat(host_path.c_str(), &info) == 0;
}

bool is_directory(const std::string& host_path) {
  struct stat info {};
  return stat(host_path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::optional<std::string> find_case_blind(const std::string& directory, std::string_view name) {
  // An exact match wins without reading the directory, even when another spelling sorts before it.
  if (exists(join_host_path(directory, name))) return std::string(name);
  const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
  if (!dir) return std::nullopt;
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    // Keeping the smallest match makes the answer independent of readdir's order: for "readme",
    // "README" beats "Readme" because 'E' sorts before 'e'.
    if (equal_case_blind(candidate, name) && (!best || candidate < *best)) {
      best = std::string(candidate);
    }
  }
  return best;
}

std::string resolve_components(std::string base, const std::vector<std::string>& components,
                               DirectoryPictures* pictures) {
  return resolve_directory(std::move(base), components, pictures).host;
}

DirectoryPictures::Resolved resolve_directory(std::string base,
                                              const std::vector<std::string>& components,
                                              DirectoryPictures* pictures) {
  bool found_so_far = true;
  for (const std::string& component : components) {
    std::optional<std::string> on_disk;
    // Nothing can exist below a missing component, so lookups stop there. If "/d" holds "SUB"
    // only, the components "sub", "new", "x" give "/d/SUB/new/x" with found_so_far false.
    if (found_so_far) {
      on_disk = pictures ? pictures->find(base, component) : find_case_blind(base, component);
    }
    found_so_far = on_disk.has_value();
    base = join_host_path(std::move(base), on_disk ? *on_disk : component);
  }
  return {std::move(base), found_so_far};
}

std::string join_host_path(std::string base, std::string_view name) {
  if (base.empty()) return std::string(name);
  if (base.back() != '/') base += '/';
  base += name;
  return base;
}

std::string host_parent(std::string_view host_path) {
  while (host_path.size() > 1 && host_path.back() == '/') host_path.remove_suffix(1);
  // Trailing slashes are already gone, so "/a/b/" gives "/a"; "/" keeps its one slash and is its
  // own parent.
  const size_t slash = host_path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(host_path.substr(0, slash));
}

DosCode missing_code(const std::string& host_path) {
  // Only the direct parent is checked, and a link to a directory is good enough.
  return is_directory(host_parent(host_path)) ? DOS_FILE_NOT_FOUND : DOS_PATH_NOT_FOUND;
}

DosCode failure_code(int error_number, const std::string& host_path) {
  return error_number == ENOENT ? missing_code(host_path) : dos_code_from_errno(error_number);
}

}  // namespace qx
