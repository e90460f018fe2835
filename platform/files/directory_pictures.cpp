// Reading a directory into its picture, and keeping the picture current.
#include "platform/files/directory_pictures.h"

#include <dirent.h>
#include <unistd.h>

#include <memory>

#include "platform/files/dos_name.h"
#include "platform/files/host_lookup.h"

namespace qx {
namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

std::string base_name(const std::string& host_path) {
  const size_t slash = host_path.rfind('/');
  return slash == std::string::npos ? host_path : host_path.substr(slash + 1);
}

// True when path lies below directory ("/a" holds "/a/b/c", not "/ab").
bool holds(std::string_view directory, std::string_view path) {
  return path.size() > directory.size() && path.starts_with(directory) &&
         (directory.back() == '/' || path[directory.size()] == '/');
}

}  // namespace

void DirectoryPictures::catch_up() {
  const DirectoryWatch::News news = watch_.news();
  if (news.everything) {
    pictures_.clear();
    resolved_.clear();
  }
  for (const std::string& directory : news.directories) {
    forget_resolutions(directory);
    pictures_.erase(directory);
  }
}

void DirectoryPictures::forget_resolutions(const std::string& directory) {
  std::erase_if(resolved_, [&](const auto& known) { return holds(directory, known.second.host); });
}

std::optional<std::string> DirectoryPictures::find(const HeldDirectory& directory,
                                                   std::string_view name) {
  auto [picture, fresh] = pictures_.try_emplace(directory.host());
  if (fresh && !watch_.watch(directory.host())) {
    pictures_.erase(picture);
    ++unkept_reads_;
    return find_case_blind_in(directory, name);
  }
  if (fresh) {
    const int fd = directory.open_for_reading();
    const std::unique_ptr<DIR, DirCloser> dir(fd < 0 ? nullptr : fdopendir(fd));
    if (fd >= 0 && !dir) ::close(fd);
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
  if (folded->second.contains(std::string(name))) return std::string(name);
  return *folded->second.begin();
}

const DirectoryPictures::Resolved* DirectoryPictures::resolved(
    std::string_view dos_directory) const {
  const auto known = resolved_.find(dos_directory);
  return known == resolved_.end() ? nullptr : &known->second;
}

void DirectoryPictures::remember(std::string_view dos_directory, Resolved resolved) {
  // Each keeps its directory open: a job works in a few directories, but
  // /CHECK goes through a thousand one after the other, and the descriptors
  // must not run out.
  if (resolved_.size() >= MAX_REMEMBERED) resolved_.clear();
  resolved_.insert_or_assign(std::string(dos_directory), std::move(resolved));
}

// A resolution goes through one entry of every directory above the resolved
// one: an entry made or gone in any of them may lead elsewhere now. A
// directory made or gone here is read again when next used.
DirectoryPictures::Picture* DirectoryPictures::changing(const std::string& host_path,
                                                        std::string& name) {
  const std::string directory = host_parent(host_path);
  forget_resolutions(directory);
  pictures_.erase(host_path);
  const auto picture = pictures_.find(directory);
  if (picture == pictures_.end() || !picture->second) return nullptr;
  name = base_name(host_path);
  return &*picture->second;
}

void DirectoryPictures::added(const std::string& host_path) {
  watch_.expect(host_parent(host_path), base_name(host_path), true);
  std::string name;
  if (Picture* picture = changing(host_path, name)) (*picture)[dos_upper(name)].insert(name);
}

void DirectoryPictures::removed(const std::string& host_path) {
  watch_.expect(host_parent(host_path), base_name(host_path), false);
  std::string name;
  Picture* picture = changing(host_path, name);
  if (picture == nullptr) return;
  const auto folded = picture->find(dos_upper(name));
  if (folded == picture->end()) return;
  folded->second.erase(name);
  if (folded->second.empty()) picture->erase(folded);
}

}  // namespace qx
