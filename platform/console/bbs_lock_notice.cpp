/*
 * Turns a refused BBS lock into a console message and an exit code, or returns 0 without writing
 * when the lock is taken.
 */
#include "platform/console/bbs_lock_notice.h"

#include <string>

namespace qx {

int take_bbs_lock(Console& console, BbsLock& lock, const FileSystem& files,
                  std::string_view system_path, std::string_view program) {
  const LockRefusal refusal = lock.take(files, system_path, program);
  if (refusal.taken()) return 0;
  console.line_feed();
  const std::string start = std::string(program) + " cannot start: ";
  // The refusal's text names the holder here, but the lock file in the other case.
  if (refusal.kind == LockRefusal::Kind::held) {
    console.write(start + refusal.text + " is working on this BBS.");
  } else {
    console.write(start + "the lock file " + refusal.text + " cannot be opened.");
  }
  console.line_feed();
  console.write("Nothing was changed.");
  console.line_feed();
  return refusal.exit_code();
}

}  // namespace qx
