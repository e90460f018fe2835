// The message of a program that cannot take the BBS's lock: it is written on
// the console before the program ends, so it lives beside the console and the
// lock itself stays free of any screen.
#pragma once

#include <string_view>

#include "platform/console/console.h"
#include "platform/files/bbs_lock.h"

namespace qx {

// Takes the lock or says on the console why not: another program holds it
// (the exit code is then BBS_LOCKED_EXIT_CODE), or the lock file cannot be
// opened (the exit code is the DOS code, as a run-time stop's). 0 when the
// program may go on, else the code to end it with.
int take_bbs_lock(Console& console, BbsLock& lock, const FileSystem& files,
                  std::string_view system_path, std::string_view program);

}  // namespace qx
