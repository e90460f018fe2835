// One program at a time per BBS. Each program that writes holds an exclusive
// flock on a lock file beside FILES.QX for its whole run, so that no two of
// them rewrite the same files at once. The file holds the holder's name
// and process id, so a second program can say who is running. The lock is the
// kernel's: it dies with its process, so a crashed program leaves no obstacle.
// The lock file is no data of the BBS and does not pass the fault seam.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace qx {

inline constexpr std::string_view BBS_LOCK_FILE_NAME = "FILES.LCK";
// The exit code of a program that found another one running: EX_TEMPFAIL of
// sysexits.h (try again later), which no DOS error code shares.
inline constexpr int BBS_LOCKED_EXIT_CODE = 75;

class BbsLock {
 public:
  BbsLock() = default;
  BbsLock(const BbsLock&) = delete;
  BbsLock& operator=(const BbsLock&) = delete;
  ~BbsLock();

  // Takes the lock in `system_path` (the directory of FILES.QX) for `program`.
  // Returns an empty text when taken, else who holds it ("<program>, process 812").
  std::string take(const FileSystem& files, std::string_view system_path, std::string_view program);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace qx
