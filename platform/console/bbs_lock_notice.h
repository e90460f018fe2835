// The message of a program that finds the BBS held by another: it is written on
// the console before the program ends, so it lives beside the console and the
// lock itself stays free of any screen.
#pragma once

#include <string_view>

#include "platform/console/console.h"
#include "platform/files/bbs_lock.h"

namespace qx {

// Takes the lock or, when another program holds it, says so on the console;
// true when the program may go on.
bool take_bbs_lock(Console& console, BbsLock& lock, const FileSystem& files,
                   std::string_view system_path, std::string_view program);

}  // namespace qx
