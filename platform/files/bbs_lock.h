// One program at a time per BBS. Each program that writes holds an exclusive
// flock on a lock file beside FILES.QX for its whole run, so that no two of
// them rewrite the same files at once. The holder writes its name and process
// id into the file once it holds the lock and empties the file when it lets
// go, so a second program can say who is running; a name whose process is
// gone (left by a crash, or read before the new holder wrote its own) is
// not believed. The lock is the kernel's: it dies with its process, so a
// crashed program leaves no obstacle. The lock file is no data of the BBS
// and does not pass the fault seam, but like every file the programs make it
// is never reached through a link.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace qx {

inline constexpr std::string_view BBS_LOCK_FILE_NAME = "FILES.LCK";
// The exit code of a program that found another one running: EX_TEMPFAIL of
// sysexits.h (try again later), which no DOS error code shares.
inline constexpr int BBS_LOCKED_EXIT_CODE = 75;

// Why the lock was not taken.
struct LockRefusal {
  enum class Kind { none, held, cannot_open };
  Kind kind = Kind::none;
  // held: who holds it ("pallidor, process 812", or "another program");
  // cannot_open: the lock file's path and the reason ("/srv/QX/FILES.LCK (Is
  // a directory)").
  std::string text;
  // cannot_open: the DOS code of the failure, which is the exit code then.
  DosCode code = DOS_OK;

  bool taken() const { return kind == Kind::none; }
  int exit_code() const { return kind == Kind::held ? BBS_LOCKED_EXIT_CODE : code; }
};

class BbsLock {
 public:
  BbsLock() = default;
  BbsLock(const BbsLock&) = delete;
  BbsLock& operator=(const BbsLock&) = delete;
  ~BbsLock();

  // Takes the lock in `system_path` (the directory of FILES.QX) for `program`.
  LockRefusal take(const FileSystem& files, std::string_view system_path, std::string_view program);
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace qx
