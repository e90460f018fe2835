// The kernel's reports of directory changes, sorted into this program's own
// and everybody else's.
#include "platform/files/directory_watch.h"

#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>

namespace qx {
namespace {

constexpr uint32_t ENTRY_EVENTS = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;
constexpr uint32_t SELF_EVENTS = IN_DELETE_SELF | IN_MOVE_SELF;

// File systems shared over a network: the kernel reports only the changes
// made through this machine, so an upload from another one would go unseen.
bool shared_over_network(const std::string& directory) {
  struct statfs info {};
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

bool DirectoryWatch::Expected::operator<(const Expected& other) const {
  return std::tie(name, appeared) < std::tie(other.name, other.appeared);
}

DirectoryWatch::DirectoryWatch() : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {}

DirectoryWatch::~DirectoryWatch() {
  if (fd_ >= 0) ::close(fd_);
}

bool DirectoryWatch::watch(const std::string& directory) {
  if (fd_ < 0 || shared_over_network(directory)) return false;
  const int descriptor =
      inotify_add_watch(fd_, directory.c_str(), ENTRY_EVENTS | SELF_EVENTS | IN_ONLYDIR);
  if (descriptor < 0) return false;
  directories_[descriptor] = directory;
  return true;
}

void DirectoryWatch::expect(const std::string& directory, const std::string& name,
                            bool appeared) {
  const bool watched = std::any_of(directories_.begin(), directories_.end(),
                                   [&](const auto& entry) { return entry.second == directory; });
  if (watched) expected_[directory].insert({name, appeared});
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
        expected_.clear();
        continue;
      }
      const auto watched = directories_.find(event.wd);
      if (watched == directories_.end()) continue;
      const std::string directory = watched->second;
      if ((event.mask & (SELF_EVENTS | IN_IGNORED)) != 0) {
        news.directories.push_back(directory);
        if ((event.mask & IN_IGNORED) != 0) directories_.erase(watched);
        continue;
      }
      const bool appeared = (event.mask & (IN_CREATE | IN_MOVED_TO)) != 0;
      auto& own = expected_[directory];
      const auto match = own.find({std::string(name), appeared});
      if (match != own.end()) {
        own.erase(match);
      } else {
        news.directories.push_back(directory);
      }
    }
  }
  return news;
}

void DirectoryWatch::stop() {
  if (fd_ < 0) return;
  for (const auto& watched : directories_) inotify_rm_watch(fd_, watched.first);
  directories_.clear();
  (void)news();
  expected_.clear();
}

}  // namespace qx
