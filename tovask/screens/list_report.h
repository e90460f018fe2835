// The area listing of /LIST: every named area of FILES.QX with its number, in
// Tovask.Lst in the current directory.
#pragma once

#include "platform/console/console.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

void write_area_listing(BbsFiles& bbs, Console& console);

}  // namespace qx::tovask
