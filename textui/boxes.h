// Frames around rectangles of the screen in the five line styles of the PC
// character set, or in any one character.
#pragma once

#include <cstdint>

#include "textui/text_ui.h"

namespace qx {

struct BoxChars {
  uint8_t top_left, top_right, bottom_left, bottom_right, horizontal, vertical;
  bool operator==(const BoxChars&) const = default;
};

// Styles 0 (blanks), 1 (single), 2 (double), 3 (single across, double down),
// 4 (double across, single down); any other value is a frame of that character.
BoxChars box_chars(int style);

// The frame only; the inside is not touched. A rectangle whose right is left of
// its left, or whose bottom is above its top, gets no frame.
void draw_box(TextUi& ui, int left, int top, int right, int bottom, int foreground,
              int background, int style);
// The frame, then the inside blanked in the same colours.
void draw_filled_box(TextUi& ui, int left, int top, int right, int bottom, int foreground,
                     int background, int style);

}  // namespace qx
