// The kernel's reports of directory changes, as changes by name.
#include "platform/files/directory_watch.h"

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>

namespace qx {
namespace {

// Tells foreign changes from own ones by cancelling them against each other. expect() stores an
// announcement under its directory; news() drains the inotify queue without blocking, strikes out
// one announcement for each entry event that matches it, and reports the directory of an event
// that has none. An own change must therefore be announced before the news() call that reads its
// event.
constexpr uint32_t ENTRY_EVENTS = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t SELF_EVENTS = IN_DELETE_SELF | IN_MOVE_SELF;

// File systems shared over a network: the kernel reports only the changes
// made through this machine, so an upload from another one would go unseen.
bool shared_over_network(const std::string& directory) {
  struct statfs info {};
  // A directory that cannot be examined counts as shared, so watch() refuses it.
  if (statfs(directory.c_str(), &info) != 0) return true;
  constexpr std::array<unsigned long, 9> NETWORK_TYPES = {
      0x6969,      // NFS
      0x517B,      // SMB
      0xFF534D42,  // CIFS
      0xFE534D42,  // SMB2
      0x65735546,  // FUSE (sshfs and the like)
      0x01021997,  // 9P
      0x73757245,  // Coda
      0x5346414F,  // AFS
      0x00C36400,  // Ceph
  };
  const auto type = static_cast<unsigned long>(info.f_type);
  return std::find(NETWORK_TYPES.begin(), NETWORK_TYPES.end(), type) != NETWORK_TYPES.end();
}

}  // namespace

DirectoryWatch::DirectoryWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

DirectoryWatch::~DirectoryWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool DirectoryWatch::watch(const std::string& directory) {
  if (fd_ < 0 || shared_over_network(directory)) return false;
  const int descriptor =
      inotify_add_watch(fd_, directory.c_str(), ENTRY_EVENTS | SELF_EVENTS | IN_ONLYDIR);
  if (descriptor < 0) return false;
  std::vector<std::string>& paths = directories_[descriptor];
  if (std::find(paths.begin(), paths.end(), directory) == paths.end()) paths.push_back(directory);
  return true;
}

DirectoryWatch::News DirectoryWatch::news() {
  News news;
  if (fd_ < 0) return news;
  alignas(inotify_event) std::array<char, 8192> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd_, buffer.data(), buffer.size());
    if (got <= 0) break;  // EAGAIN: nothing more to tell
    for (ssize_t at = 0; at < got;) {
      inotify_event event{};
      std::memcpy(&event, buffer.data() + at, sizeof event);
      const char* name = buffer.data() + at + sizeof event;
      at += static_cast<ssize_t>(sizeof event + event.len);
      if ((event.mask & IN_Q_OVERFLOW) != 0) {
        news.everything = true;
        continue;
      }
      const auto watched = directories_.find(event.wd);
      if (watched == directories_.end()) continue;
      if ((event.mask & (SELF_EVENTS | IN_IGNORED)) != 0) {
        for (const std::string& directory : watched->second) news.changes.push_back({directory, {}, false});
        // Moved, the descriptor would go on telling of the directory under
        // its new name as if it were still under the old one.
        if ((event.mask & IN_IGNORED) == 0) inotify_rm_watch(fd_, event.wd);
        directories_.erase(watched);
        continue;
      }
      const bool there = (event.mask & (IN_CREATE | IN_MOVED_TO)) != 0;
      for (const std::string& directory : watched->second) news.changes.push_back({directory, name, there});
    }
  }
  return news;
}

void DirectoryWatch::stop() {
  if (fd_ < 0) return;
  for (const auto& watched : directories_) inotify_rm_watch(fd_, watched.first);
  directories_.clear();
  (void)news();
}

}  // namespace qx
