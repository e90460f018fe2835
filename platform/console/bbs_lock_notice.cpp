#include "platform/console/bbs_lock_notice.h"

#include <string>

namespace qx {

bool take_bbs_lock(Console& console, BbsLock& lock, const FileSystem& files,
                   std::string_view system_path, std::string_view program) {
  const std::string holder = lock.take(files, system_path, program);
  if (holder.empty()) return true;
  console.line_feed();
  console.write(std::string(program) + " cannot start: " + holder + " is working on this BBS.");
  console.line_feed();
  console.write("Nothing was changed.");
  console.line_feed();
  return false;
}

}  // namespace qx
