// What a writer that shares its files with others (the BBS stays online)
// notes of a file before it reads it, to see later whether anybody wrote since:
// its size, its modification and change times and which file it is.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>

namespace qx {

struct FileLook {
  uint64_t size = 0;
  timespec modified{};
  timespec changed{};
  dev_t device = 0;
  ino_t inode = 0;

  bool same_file(const FileLook& other) const {
    return device == other.device && inode == other.inode;
  }
  bool operator==(const FileLook& other) const {
    return same_file(other) && size == other.size && modified.tv_sec == other.modified.tv_sec &&
           modified.tv_nsec == other.modified.tv_nsec && changed.tv_sec == other.changed.tv_sec &&
           changed.tv_nsec == other.changed.tv_nsec;
  }
  // Whether a write made after `moment` would show in the times. A file
  // system stamps a write with a clock that lags behind by up to a tick, so
  // times within that tick of the moment prove nothing; one that keeps whole
  // seconds only (both times without nanoseconds) proves less.
  bool settled_before(const timespec& moment) const;
  // The first moment the file is settled before, as far as these times go.
  timespec settles_at() const;
};

// The wall clock that file times are stamped with.
timespec file_clock_now();

}  // namespace qx
