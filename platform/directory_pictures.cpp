// Reading a directory into its picture, and keeping the picture current.
#include "platform/directory_pictures.h"

#include <dirent.h>

#include <memory>

#include "platform/dos_name.h"
#include "platform/host_lookup.h"

namespace qx {
namespace {

// Answers case-blind name lookups from a cached listing of each directory. The first find reads
// the directory, grouping its names under their upper-case form; later ones use the map alone.
// added and removed must therefore be told of each change, or the listing goes stale.
struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

std::string base_name(const std::string& host_path) {
  const size_t slash = host_path.rfind('/');
  return slash == std::string::npos ? host_path : host_path.substr(slash + 1);
}

}  // namespace

std::optional<std::string> DirectoryPictures::find(const std::string& directory,
                                                   std::string_view name) {
  // A new entry starts as nullopt and stays so if opendir fails, so an unreadable directory is not
  // tried again on each lookup.
  auto [picture, fresh] = pictures_.try_emplace(directory);
  if (fresh) {
    const std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
    if (dir) {
      Picture read;
      while (const dirent* entry = readdir(dir.get())) {
        const std::string_view found = entry->d_name;
        if (found != "." && found != "..") read[dos_upper(found)].emplace(found);
      }
      picture->second = std::move(read);
    }
  }
  if (!picture->second) return std::nullopt;
  const auto folded = picture->second->find(dos_upper(name));
  if (folded == picture->second->end()) return std::nullopt;
  // With "Readme" and "README" on disk, asking for "Readme" gives just that; "readme" gives
  // "README", first in byte order.
  if (folded->second.contains(std::string(name))) return std::string(name);
  return *folded->second.begin();
}

void DirectoryPictures::added(const std::string& host_path) {
  pictures_.erase(host_path);  // a directory made here is read when first used
  const auto picture = pictures_.find(host_parent(host_path));
  // Without a listing of the parent there is nothing to update: its first find will read the new
  // entry from disk.
  if (picture == pictures_.end() || !picture->second) return;
  const std::string name = base_name(host_path);
  (*picture->second)[dos_upper(name)].insert(name);
}

void DirectoryPictures::removed(const std::string& host_path) {
  pictures_.erase(host_path);
  const auto picture = pictures_.find(host_parent(host_path));
  if (picture == pictures_.end() || !picture->second) return;
  const std::string name = base_name(host_path);
  const auto folded = picture->second->find(dos_upper(name));
  if (folded == picture->second->end()) return;
  folded->second.erase(name);
  // An empty set must not stay behind, because find takes the first name of whichever set it
  // meets.
  if (folded->second.empty()) picture->second->erase(folded);
}

}  // namespace qx
