// Frames around rectangles of the screen.
#include "textui/boxes.h"

#include <array>

#include "textui/screen_write.h"
#include "textui/text_shapes.h"

namespace qx {

namespace {

// Draws frames cell by cell through put_cell. box_chars turns a style number into six characters,
// draw_box lays them round the rectangle, using draw_edge for the top and bottom rows, and
// draw_filled_box then blanks the inside. The table is indexed by style and each row follows the
// field order of BoxChars, so neither order can change alone.
constexpr std::array<BoxChars, 5> BOX_STYLES{{
    {0x20, 0x20, 0x20, 0x20, 0x20, 0x20},
    {0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3},
    {0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA},
    {0xD6, 0xB7, 0xD3, 0xBD, 0xC4, 0xBA},
    {0xD5, 0xB8, 0xD4, 0xBE, 0xCD, 0xB3},
}};

// One horizontal line of the frame: corner, the run between, corner.
void draw_edge(TextUi& ui, int left, int right, int row, uint8_t attribute, uint8_t first,
               uint8_t middle, uint8_t last) {
  put_cell(ui, left, row, Cell{first, attribute});
  for (int column = left + 1; column < right; ++column) {
    put_cell(ui, column, row, Cell{middle, attribute});
  }
  put_cell(ui, right, row, Cell{last, attribute});
}

}  // namespace

BoxChars box_chars(int style) {
  if (style >= 0 && style < static_cast<int>(BOX_STYLES.size())) {
    return BOX_STYLES[static_cast<size_t>(style)];
  }
  // Only the low byte counts: style 42 gives a frame of asterisks, and so does 298, which is 256 +
  // 42.
  const auto ch = static_cast<uint8_t>(style & 0xFF);
  return {ch, ch, ch, ch, ch, ch};
}

void draw_box(TextUi& ui, int left, int top, int right, int bottom, int foreground,
              int background, int style) {
  if (right < left || bottom < top) {
    return;
  }
  const BoxChars chars = box_chars(style);
  const uint8_t attribute = make_attribute(foreground, background);
  draw_edge(ui, left, right, top, attribute, chars.top_left, chars.horizontal, chars.top_right);
  // With top equal to bottom this loop does nothing and the bottom edge overwrites the top one, so
  // a one-row box shows the bottom corners.
  for (int row = top + 1; row <= bottom - 1; ++row) {
    put_cell(ui, left, row, Cell{chars.vertical, attribute});
    put_cell(ui, right, row, Cell{chars.vertical, attribute});
  }
  draw_edge(ui, left, right, bottom, attribute, chars.bottom_left, chars.horizontal,
            chars.bottom_right);
}

void draw_filled_box(TextUi& ui, int left, int top, int right, int bottom, int foreground,
                     int background, int style) {
  draw_box(ui, left, top, right, bottom, foreground, background, style);
  // One cell in from each side keeps the frame: for columns 5 to 10 this clears 6 to 9.
  clear_rect(ui, left + 1, top + 1, right - 1, bottom - 1, foreground, background);
}

}  // namespace qx
