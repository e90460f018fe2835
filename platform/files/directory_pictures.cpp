// Reading a directory into its picture, and keeping the picture current.
//
// Every change the kernel tells is applied in the order it happened, this
// program's own ones too, although those were applied already when made
// (added, removed): an entry ends as the last change of its name says,
// however the program's own changes and others' interleaved, and applying
// one twice changes nothing.
#include "platform/files/directory_pictures.h"

#include <dirent.h>
#include <unistd.h>

#include <memory>

#include "platform/files/dos_name.h"
#include "platform/files/host_lookup.h"

namespace qx {
namespace {

// Answers name lookups from pictures held in memory, which are filled lazily and dropped as soon
// as they may be stale. catch_up() must run first, since it throws out the pictures and
// resolutions that watch_ reports as changed; find() then reads a directory only when no picture
// of it is left. added() and removed() announce a change to watch_ and edit the picture in place,
// so the kernel's echo of it does not cost a new read.
struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

std::string base_name(const std::string& host_path) {
  const size_t slash = host_path.rfind('/');
  return slash == std::string::npos ? host_path : host_path.substr(slash + 1);
}

// True when path lies below directory ("/a" holds "/a/b/c", not "/ab").
bool holds(std::string_view directory, std::string_view path) {
  // The path must be longer, so a directory does not hold itself. The first alternative serves
  // "/", which already ends in the separator: "/" holds "/a" although path[1] is 'a'.
  return path.size() > directory.size() && path.starts_with(directory) &&
         (directory.back() == '/' || path[directory.size()] == '/');
}

// The component of `path` right below `directory`, which holds it.
std::string_view entry_below(std::string_view directory, std::string_view path) {
  path.remove_prefix(directory.size());
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return path.substr(0, path.find('/'));
}

}  // namespace

void DirectoryPictures::catch_up() {
  const DirectoryWatch::News news = watch_.news();
  if (news.everything) {
    pictures_.clear();
    resolved_.clear();
    return;
  }
  for (const DirectoryWatch::Change& change : news.changes) {
    if (change.name.empty()) {
      directory_gone(change.directory);
    } else {
      entry_changed(change.directory, change.name, change.there);
    }
  }
}

std::optional<std::string> DirectoryPictures::find(const HeldDirectory& directory,
                                                   std::string_view name) {
  auto [picture, fresh] = pictures_.try_emplace(directory.host());
  if (fresh && !watch_.watch(directory.host())) {
    pictures_.erase(picture);
    ++unkept_reads_;
    return find_case_blind_in(directory, name);
  }
  // Watched before it is read: a change while it is read is told after.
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
      ++pictures_read_;
    }
  }
  if (!picture->second) return std::nullopt;
  const auto folded = picture->second->find(dos_upper(name));
  if (folded == picture->second->end()) return std::nullopt;
  if (folded->second.contains(std::string(name))) return std::string(name);
  return *folded->second.begin();
}

// The pointer leads into resolved_ and lasts only until catch_up(), added() or removed() drops
// that resolution.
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

// A resolution through the directory went by the entry that the case rule
// chose among those folding to one name: a change of any of them may lead it
// elsewhere now. An entry that was a directory made or gone is read again,
// with everything below it, when next used.
void DirectoryPictures::entry_changed(const std::string& directory, const std::string& name,
                                      bool there) {
  const std::string folded = dos_upper(name);
  std::erase_if(resolved_, [&](const auto& known) {
    const std::string& host = known.second.host;
    return holds(directory, host) && dos_upper(entry_below(directory, host)) == folded;
  });
  const std::string entry = join_host_path(directory, name);
  forget_pictures(entry);
  const auto picture = pictures_.find(directory);
  if (picture == pictures_.end() || !picture->second) return;
  if (there) {
    (*picture->second)[folded].insert(name);
    return;
  }
  const auto names = picture->second->find(folded);
  if (names == picture->second->end()) return;
  names->second.erase(name);
  if (names->second.empty()) picture->second->erase(names);
}

void DirectoryPictures::directory_gone(const std::string& directory) {
  std::erase_if(resolved_, [&](const auto& known) {
    return known.second.host == directory || holds(directory, known.second.host);
  });
  forget_pictures(directory);
}

void DirectoryPictures::forget_pictures(const std::string& directory) {
  pictures_.erase(directory);
  const std::string below = join_host_path(directory, "");
  auto first = pictures_.lower_bound(below);
  auto last = first;
  while (last != pictures_.end() && last->first.starts_with(below)) ++last;
  pictures_.erase(first, last);
}

void DirectoryPictures::added(const std::string& host_path) {
  entry_changed(host_parent(host_path), base_name(host_path), true);
}

void DirectoryPictures::removed(const std::string& host_path) {
  entry_changed(host_parent(host_path), base_name(host_path), false);
}

}  // namespace qx
