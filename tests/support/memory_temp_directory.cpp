/*
 * Saves TMPDIR, points it at /dev/shm if that is usable, and on destruction restores the old value
 * or unsets what was unset.
 */
#include "tests/support/memory_temp_directory.h"

#include <unistd.h>

#include <cstdlib>

namespace qx::testing {

MemoryTempDirectory::MemoryTempDirectory() {
  const char* old = std::getenv("TMPDIR");
  if (old != nullptr) old_ = old;
  if (access("/dev/shm", W_OK | X_OK) == 0) setenv("TMPDIR", "/dev/shm", 1);
}

MemoryTempDirectory::~MemoryTempDirectory() {
  if (old_) {
    setenv("TMPDIR", old_->c_str(), 1);
  } else {
    unsetenv("TMPDIR");
  }
}

}  // namespace qx::testing
