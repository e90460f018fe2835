// Writing straight into the text screen's cells.
#include "textui/screen_write.h"

#include <algorithm>

#include "textui/text_shapes.h"

namespace qx {

bool on_screen(const TextUi& ui, int column, int row) {
  return column >= 1 && column <= SCREEN_COLUMNS && row >= 1 && row <= ui.screen_rows;
}

// On a plain colour adapter the PC had to wait for a horizontal retrace before
// each cell to avoid snow. The host's screen memory shows no snow,
// so every access is a plain move whatever the adapter.
Cell get_cell(const TextUi& ui, int column, int row) {
  if (!on_screen(ui, column, row)) {
    return Cell{};
  }
  return ui.console.screen().at(column, row);
}

void put_cell(TextUi& ui, int column, int row, Cell cell) {
  if (on_screen(ui, column, row)) {
    ui.console.screen().set(column, row, cell);
  }
}

void write_at_attr(TextUi& ui, int column, int row, uint8_t attribute, std::string_view text) {
  const std::string_view cut = cut_text(text);
  for (size_t i = 0; i < cut.size(); ++i) {
    put_cell(ui, column + static_cast<int>(i), row,
             Cell{static_cast<uint8_t>(cut[i]), attribute});
  }
}

void write_at(TextUi& ui, int column, int row, int foreground, int background,
              std::string_view text) {
  write_at_attr(ui, column, row, make_attribute(foreground, background), cut_text(text));
}

void write_centred(TextUi& ui, int left, int right, int row, int foreground, int background,
                   std::string_view text) {
  const std::string_view cut = cut_text(text);
  const int length = static_cast<int>(cut.size());
  const int space = right - left + 1;
  const int column = length >= space ? left : left + (space - length) / 2;
  write_at(ui, column, row, foreground, background, cut);
}

void clear_rect(TextUi& ui, int left, int top, int right, int bottom, int foreground,
                int background) {
  const Cell blank{' ', make_attribute(foreground, background)};
  const int last_column = std::min(right, SCREEN_COLUMNS);
  for (int row = std::max(top, 1); row <= std::min(bottom, ui.screen_rows); ++row) {
    for (int column = std::max(left, 1); column <= last_column; ++column) {
      put_cell(ui, column, row, blank);
    }
  }
}

}  // namespace qx
