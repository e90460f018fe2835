// Saving a rectangle of the screen and putting it back, as two bytes a cell
// (character, attribute) in rows from the top, cells from the left, exactly as
// screen memory holds them.
#pragma once

#include <cstdint>
#include <vector>

#include "textui/text_ui.h"

namespace qx {

using RegionBuffer = std::vector<uint8_t>;

// (right - left + 1) x (bottom - top + 1) x 2 bytes; empty when right < left or
// bottom < top. A cell off the screen is saved as a light grey blank.
RegionBuffer save_region(const TextUi& ui, int left, int top, int right, int bottom);
// The cells of the buffer back into the same rectangle; cells off the screen, or
// beyond what the buffer holds, are left alone.
void restore_region(TextUi& ui, int left, int top, int right, int bottom,
                    const RegionBuffer& buffer);

}  // namespace qx
