// Which directories changed by other hands. Directory pictures (directory_pictures.h)
// stay true to the disk only while nothing but this program's own file system
// changes the directories they show; an upload landing in an area while a move
// runs must not be missed. The kernel tells every change of a watched
// directory's entries (inotify), this program's own ones included: those it
// announces beforehand are let through, anything else is news.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

namespace qx {

class DirectoryWatch {
 public:
  DirectoryWatch();
  ~DirectoryWatch();
  DirectoryWatch(const DirectoryWatch&) = delete;
  DirectoryWatch& operator=(const DirectoryWatch&) = delete;

  // Starts watching the host directory; false when its changes cannot all be
  // seen here (no watch to be had, or a network file system whose other
  // clients the kernel does not hear from).
  bool watch(const std::string& directory);
  // This program's own change: the entry `name` appeared in, or left, a
  // directory, by a create, a rename or a removal just made.
  void expect(const std::string& directory, const std::string& name, bool appeared);

  struct News {
    bool everything = false;  // the kernel lost count: trust no directory
    std::vector<std::string> directories;
  };
  // What changed otherwise since the last call.
  News news();
  // Watches nothing any more and lets go of what the kernel still had to
  // tell: the next job starts from nothing. The descriptor stays open for
  // that job, because closing one that has watched waits for the kernel's
  // grace period (milliseconds, up to a tenth of a big move's copy).
  void stop();

 private:
  struct Expected {
    std::string name;
    bool appeared;
    bool operator<(const Expected& other) const;
  };
  int fd_ = -1;
  std::map<int, std::string> directories_;  // watch descriptor -> host directory
  std::map<std::string, std::multiset<Expected>> expected_;  // by directory
};

}  // namespace qx
