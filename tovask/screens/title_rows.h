// The two red title rows that head tovask's screens.
#pragma once

#include "textui/text_ui.h"

namespace qx::tovask {

// Clears the screen, draws both title rows, leaves the cursor at column 1 of
// row 3 and the colours black on black.
void show_title_rows(TextUi& ui);
// Title row 1 alone, on a screen cleared in light grey on black; the cursor at
// column 1 of row 2 and the colours light grey on black.
void draw_title_row(TextUi& ui);

}  // namespace qx::tovask
