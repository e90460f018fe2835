// The two red title rows that head tovask's screens.
#pragma once

#include "tovask/tovask_state.h"

namespace qx::tovask {

// Clears the screen, draws both title rows, leaves the cursor at column 1 of
// row 3 and the colours black on black.
void show_title_rows(TovaskState& state);
// Title row 1 alone, on a screen cleared in light grey on black; the cursor at
// column 1 of row 2 and the colours light grey on black.
void draw_title_row(TovaskState& state);

}  // namespace qx::tovask
