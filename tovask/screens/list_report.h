// The area listing of /LIST: every named area of FILES.QX with its number, in
// Tovask.Lst in the current directory. Returns how many areas it listed.
#pragma once

#include "platform/console/console.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

int write_area_listing(BbsFiles& bbs, Console& console);

}  // namespace qx::tovask
