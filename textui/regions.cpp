// Saving a rectangle of the screen and putting it back.
#include "textui/regions.h"

#include "textui/screen_write.h"

namespace qx {

// Copies a screen rectangle cell by cell into a byte buffer and writes it back in the same
// row-by-row order. The buffer holds no coordinates, so both calls must be given the same
// rectangle.
RegionBuffer save_region(const TextUi& ui, int left, int top, int right, int bottom) {
  RegionBuffer buffer;
  if (right < left || bottom < top) {
    return buffer;
  }
  buffer.reserve(static_cast<size_t>(right - left + 1) * static_cast<size_t>(bottom - top + 1) *
                 2);
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const Cell cell = get_cell(ui, column, row);
      buffer.push_back(cell.ch);
      buffer.push_back(cell.attr);
    }
  }
  return buffer;
}

void restore_region(TextUi& ui, int left, int top, int right, int bottom,
                    const RegionBuffer& buffer) {
  size_t offset = 0;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      // Stops before a cell whose two bytes are not both there, so an empty buffer changes
      // nothing.
      if (offset + 1 >= buffer.size()) {
        return;
      }
      put_cell(ui, column, row, Cell{buffer[offset], buffer[offset + 1]});
      // Advances for cells off the screen too, which keeps later cells aligned.
      offset += 2;
    }
  }
}

}  // namespace qx
