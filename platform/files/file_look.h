// What a writer that shares its files with others (the BBS stays online)
// notes of a file before it reads it, to see later whether anybody wrote since:
// its size, its modification and change times and which file it is; and what
// a copy of it takes over, its permission bits.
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
  uint32_t permissions = 0;  // the host's permission bits

  bool same_file(const FileLook& other) const {
    return device == other.device && inode == other.inode;
  }
  // From when a write would show in the times: a file system stamps a write
  // with a clock that lags behind by up to a tick, so a write within that tick
  // of the last one may leave them as they were; one that keeps whole seconds
  // only (both times without nanoseconds) takes longer.
  timespec settles_at() const;
};

// The wall clock that file times are stamped with.
timespec file_clock_now();

}  // namespace qx
