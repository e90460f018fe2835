// Placing a field with its prompt and box, and the row of its messages.
#include <gtest/gtest.h>

#include <string>

#include "textui/tests/toolkit_fixture.h"

namespace qx::testing {
namespace {

using PromptLayoutTest = ToolkitTest;

TEST_F(PromptLayoutTest, UnboxedPromptStandsInFrontOfTheField) {
  EXPECT_EQ(layout_prompt(ui, 8, 7, 0, "#", 5), (CellPosition{9, 7}));
  EXPECT_TRUE(cells_are(screen(), 8, 7, "#", 0x0F));
  EXPECT_EQ(screen().row_text_trimmed(7), "       #");
  EXPECT_EQ(screen().row_text_trimmed(6), "");
  EXPECT_EQ(screen().row_text_trimmed(8), "");
}

TEST_F(PromptLayoutTest, BoxedPromptOnTheFieldRow) {
  EXPECT_EQ(layout_prompt(ui, 10, 5, 1, "Name", 5), (CellPosition{15, 5}));
  // Inner width 5 + 4 + 1: the box runs from column 10 to 20.
  EXPECT_TRUE(
      cells_are(screen(), 10, 4, std::string("\xDA").append(9, '\xC4').append("\xBF"), 0x0F));
  EXPECT_TRUE(cells_are(screen(), 10, 5, "\xB3Name     \xB3", 0x0F));
  EXPECT_TRUE(
      cells_are(screen(), 10, 6, std::string("\xC0").append(9, '\xC4').append("\xD9"), 0x0F));
  EXPECT_EQ(screen().ch(21, 5), ' ');
}

TEST_F(PromptLayoutTest, PromptOnTheBoxLines) {
  EXPECT_EQ(layout_prompt(ui, 10, 5, 2, "^Title", 5), (CellPosition{11, 5}));
  EXPECT_TRUE(cells_are(screen(), 10, 4, "\xC9Title\xBB", 0x0F));
  EXPECT_TRUE(cells_are(screen(), 10, 5, "\xBA     \xBA", 0x0F));

  EXPECT_EQ(layout_prompt(ui, 30, 12, 2, "_Foot", 5), (CellPosition{31, 12}));
  // Inner width 6: the prompt ends one column left of the right edge (36).
  EXPECT_TRUE(cells_are(screen(), 30, 13, "\xC8\xCD" "Foot\xBC", 0x0F));

  // A prompt of one character does not go on a box line.
  EXPECT_EQ(layout_prompt(ui, 50, 20, 1, "^", 3), (CellPosition{52, 20}));
  EXPECT_TRUE(cells_are(screen(), 50, 20, "\xB3^", 0x0F));
}

TEST_F(PromptLayoutTest, LayoutIsKeptOnTheScreen) {
  struct Case {
    const char* name;
    int column, row, style;
    std::string prompt;
    int width;
    CellPosition field;
  };
  const Case cases[] = {
      {"unboxed past column 80", 78, 7, 0, "#", 5, {75, 7}},          // inner 7: column 74
      {"boxed past column 80", 78, 7, 1, "#", 5, {75, 7}},            // right edge at 80
      {"row 0", 8, 0, 0, "#", 5, {9, 2}},
      {"row past the screen", 8, 26, 0, "#", 5, {9, 2}},
      {"boxed on row 1", 8, 1, 1, "#", 5, {10, 2}},
      {"column 0", 0, 9, 0, "#", 5, {3, 9}},
      {"no prompt", 5, 9, 0, "", 5, {5, 9}},
  };
  for (const Case& c : cases) {
    ScriptedConsole fresh;
    TextUi fresh_ui{fresh};
    start_text_ui(fresh_ui);
    EXPECT_EQ(layout_prompt(fresh_ui, c.column, c.row, c.style, c.prompt, c.width), c.field)
        << c.name;
  }
  layout_prompt(ui, 78, 7, 1, "#", 5);
  EXPECT_TRUE(cells_are(screen(), 73, 6, "\xDA", 0x0F));
  EXPECT_TRUE(cells_are(screen(), 80, 8, "\xD9", 0x0F));
}

TEST_F(PromptLayoutTest, OverlongPromptIsCutAndShiftedLeftOffTheScreen) {
  // Cut to 80, the prompt and the field still need 86 columns: the layout
  // starts left of the screen and only its visible part is written.
  const std::string long_prompt(90, 'p');
  EXPECT_EQ(layout_prompt(ui, 1, 3, 0, long_prompt, 5), (CellPosition{75, 3}));
  EXPECT_EQ(screen().row_text(3), std::string(74, 'p') + std::string(6, ' '));
  EXPECT_EQ(screen().row_text_trimmed(2), "");
  EXPECT_EQ(screen().row_text_trimmed(4), "");
}

TEST_F(PromptLayoutTest, MessageRowFollowsTheField) {
  struct Case {
    uint8_t message_row;
    int field_row;
    int expected;
  };
  for (const Case& c : {Case{0, 7, 8}, Case{0, 24, 25}, Case{0, 25, 24}, Case{3, 7, 3},
                        Case{25, 7, 25}, Case{26, 7, 8}}) {
    ui.field_settings.message_row = c.message_row;
    EXPECT_EQ(message_row_for(ui, c.field_row), c.expected)
        << int{c.message_row} << "/" << c.field_row;
  }
}

}  // namespace
}  // namespace qx::testing
