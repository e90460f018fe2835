// The tag totals: how many files are to be moved and how big they are, in all and
// per drive of the files given an individual area; recounted from file_table
// whenever they are shown, so no key has to keep them up to date.
#pragma once

#include "tovask/tovask_state.h"

namespace qx::tovask {

// tagged_count, tagged_size, drive_tagged_files and drive_tagged_size from rows
// 1 to FILE_TABLE_ROWS. A row with an individual area counts once, tagged or not,
// and on its area's drive when that drive is one of C: to Z:.
void compute_tag_totals(TovaskState& state);

// Recounts, then "    Tagged : " with the count and the kilobytes on row 14.
void show_tag_status(TovaskState& state);

}  // namespace qx::tovask
