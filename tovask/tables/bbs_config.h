// The first step of every tovask job that works on the BBS, with a screen or
// without: the system directory from QX and the file base path from CONFIG.QX.
#pragma once

#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

// A CONFIG.QX that cannot be read is a run-time stop.
void load_bbs_config(BbsFiles& bbs);

}  // namespace qx::tovask
