// The sweeps are about a process that ends or fails at any point, and a power
// cut is simulated (power_cut_log.h), so their trees may live in memory: while
// this object lives, TMPDIR is /dev/shm (where it can be written), and the
// flushes of journals and saves cost nothing instead of waiting on the disk
// once per swept operation.
#pragma once

#include <optional>
#include <string>

namespace qx::testing {

class MemoryTempDirectory {
 public:
  MemoryTempDirectory();
  ~MemoryTempDirectory();
  MemoryTempDirectory(const MemoryTempDirectory&) = delete;
  MemoryTempDirectory& operator=(const MemoryTempDirectory&) = delete;

 private:
  std::optional<std::string> old_;
};

}  // namespace qx::testing
