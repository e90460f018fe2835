// What changed in watched directories, by whatever hand. Directory pictures
// (directory_pictures.h) stay true to the disk only when every change of the
// directories they show reaches them: an upload landing in an area while a
// move runs must not be missed. The kernel tells each entry made or gone in a
// watched directory (inotify), by name and in the order it happened, this
// program's own changes included; only when its queue overflowed does it lose
// count, and then no picture can be trusted.
#pragma once

#include <map>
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

  struct Change {
    std::string directory;  // as it was watched
    std::string name;       // the entry; empty: the directory itself moved or went
    bool there = false;     // the entry was made or renamed to (else removed or renamed from)
  };
  struct News {
    bool everything = false;      // the kernel lost count: trust no directory
    std::vector<Change> changes;  // in the order they happened
  };
  // What changed since the last call. A directory that moved or went is no
  // longer watched: the path may lead to another directory now.
  News news();
  // Watches nothing any more and lets go of what the kernel still had to
  // tell: the next job starts from nothing. The descriptor stays open for
  // that job, because closing one that has watched waits for the kernel's
  // grace period (milliseconds, up to a tenth of a big move's copy).
  void stop();

 private:
  int fd_ = -1;
  // Watch descriptor -> the host directories watched through it: one
  // directory reached by two paths (a link on the way) has one descriptor.
  std::map<int, std::vector<std::string>> directories_;
};

}  // namespace qx
