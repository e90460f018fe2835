// A scripted console with the toolkit started on it, and checks of screen cells
// by text and attribute, shared by the toolkit's tests.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/console/colours.h"
#include "platform/console/key_codes.h"
#include "tests/support/scripted_console.h"
#include "textui/whole_toolkit.h"

namespace qx::testing {

class ToolkitTest : public ::testing::Test {
 protected:
  ToolkitTest() { start_text_ui(ui); }

  // Adds to the script and asks for the mouse again, so that a mouse event in
  // the script gives the key reader a mouse.
  void script(std::initializer_list<ScriptItem> items) {
    console.add(items);
    init_mouse(ui);
  }
  const Screen& screen() const { return console.screen(); }
  size_t beeps() const { return console.tones().size(); }

  ScriptedConsole console;
  TextUi ui{console};
};

// The cells from (column, row) hold the text, each in the attribute.
inline ::testing::AssertionResult cells_are(const Screen& screen, int column, int row,
                                            std::string_view text, uint8_t attribute) {
  for (size_t i = 0; i < text.size(); ++i) {
    const int at = column + static_cast<int>(i);
    const Cell cell = screen.at(at, row);
    if (cell.ch != static_cast<uint8_t>(text[i]) || cell.attr != attribute) {
      return ::testing::AssertionFailure()
             << "cell (" << at << ", " << row << ") holds " << int{cell.ch} << "/attr "
             << int{cell.attr} << ", expected " << int{static_cast<uint8_t>(text[i])}
             << "/attr " << int{attribute} << "\nrow: [" << screen.row_text(row) << "]";
    }
  }
  return ::testing::AssertionSuccess();
}

// Fills every cell with a pattern of characters and attributes that no
// operation writes by itself, so a changed cell shows.
inline void fill_pattern(Screen& screen) {
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      screen.set(column, row,
                 Cell{static_cast<uint8_t>('a' + (column + row) % 26),
                      static_cast<uint8_t>(0x10 + (column * 7 + row) % 0x60)});
    }
  }
}

}  // namespace qx::testing
