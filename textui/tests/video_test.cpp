// Start-up: the adapter's segment, the cursor shapes and
// message colours that follow from it, and the cursor operations.
#include <gtest/gtest.h>

#include "textui/tests/toolkit_fixture.h"

namespace qx::testing {
namespace {

struct AdapterCase {
  VideoAdapter adapter;
  uint16_t segment;
  uint8_t insert_first, insert_last, overwrite_first, overwrite_last;
  ColourPair message_colours;
};

class AdapterTest : public ::testing::TestWithParam<AdapterCase> {};

TEST_P(AdapterTest, StartUpFollowsTheAdapter) {
  const AdapterCase c = GetParam();
  ScriptedConsole console;
  TextUi ui{console, c.adapter};
  start_text_ui(ui);
  EXPECT_EQ(ui.video_segment, c.segment);
  EXPECT_EQ(ui.screen_rows, 25);
  EXPECT_EQ(ui.field_settings.message_colours, c.message_colours);

  insert_cursor(ui);
  EXPECT_EQ(read_cursor(ui), (CursorState{1, 1, c.insert_first, c.insert_last}));
  overwrite_cursor(ui);
  EXPECT_EQ(read_cursor(ui), (CursorState{1, 1, c.overwrite_first, c.overwrite_last}));

  // Writes land in the same screen whatever the adapter.
  write_at(ui, 2, 3, colour::White, colour::Black, "x");
  EXPECT_EQ(console.screen().at(2, 3), (Cell{'x', 0x0F}));
}

INSTANTIATE_TEST_SUITE_P(
    EveryAdapter, AdapterTest,
    ::testing::Values(AdapterCase{VideoAdapter::vga, 0xB800, 4, 7, 6, 7, {12, 0}},
                      AdapterCase{VideoAdapter::ega, 0xB800, 4, 7, 6, 7, {12, 0}},
                      AdapterCase{VideoAdapter::cga, 0xB800, 4, 7, 6, 7, {12, 0}},
                      AdapterCase{VideoAdapter::monochrome, 0xB000, 8, 13, 12, 13,
                                  {15, 0}}));

// A console whose display has another number of rows than the standard 25.
class RowsConsole : public ScriptedConsole {
 public:
  explicit RowsConsole(int rows) : rows_(rows) {}
  int screen_rows() const override { return rows_; }

 private:
  int rows_;
};

TEST(ScreenRowsTest, RowsComeFromTheConsoleAndKeepFieldsAndMessagesOnThem) {
  struct Case {
    int reported;
    int screen_rows;
    int message_row;  // for a field on the last row
    int field_row;    // of a prompt asked for on the row below the last
  };
  for (const Case& c : {Case{20, 20, 19, 2}, Case{25, 25, 24, 2}, Case{43, 25, 24, 2}}) {
    RowsConsole console{c.reported};
    TextUi ui{console};
    start_text_ui(ui);
    EXPECT_EQ(ui.screen_rows, c.screen_rows) << c.reported;
    EXPECT_EQ(message_row_for(ui, c.screen_rows), c.message_row) << c.reported;
    EXPECT_EQ(layout_prompt(ui, 8, c.screen_rows + 1, 0, "#", 5), (CellPosition{9, c.field_row}))
        << c.reported;
  }
  // Below the rows the console reports nothing is written.
  RowsConsole console{20};
  TextUi ui{console};
  start_text_ui(ui);
  write_at(ui, 1, 21, colour::White, colour::Red, "hidden");
  write_at(ui, 1, 20, colour::White, colour::Red, "shown");
  EXPECT_EQ(console.screen().row_text_trimmed(21), "");
  EXPECT_TRUE(cells_are(console.screen(), 1, 20, "shown", 0x4F));
}

using CursorTest = ToolkitTest;

TEST_F(CursorTest, GotoCellAndShapeAreReadBack) {
  goto_cell(ui, 17, 9);
  set_cursor_shape(ui, 2, 11);
  EXPECT_EQ(read_cursor(ui), (CursorState{17, 9, 2, 11}));
  EXPECT_EQ(console.where_x(), 17);
  EXPECT_EQ(console.where_y(), 9);

  // Scan lines are 0-15; a cell off the screen leaves the cursor where it was.
  set_cursor_shape(ui, 0x1F, 0x2E);
  goto_cell(ui, 81, 9);
  goto_cell(ui, 5, 0);
  EXPECT_EQ(read_cursor(ui), (CursorState{17, 9, 15, 14}));
}

TEST(FieldSettingsTest, DefaultsAreTheDocumentedOnes) {
  ScriptedConsole console;
  TextUi ui{console};
  ui.field_settings.fill_char = 'x';
  ui.field_settings.esc_allowed = false;
  start_text_ui(ui);
  const FieldSettings& s = ui.field_settings;
  EXPECT_EQ(s.fill_char, 250);
  EXPECT_TRUE(s.esc_allowed);
  EXPECT_TRUE(s.beep_on);
  EXPECT_FALSE(s.insert_default);
  EXPECT_FALSE(s.cursor_at_start);
  EXPECT_TRUE(s.empty_allowed);
  EXPECT_FALSE(s.right_justify);
  EXPECT_FALSE(s.clear_on_first_key);
  EXPECT_TRUE(s.zero_as_blank);
  EXPECT_EQ(s.field_colours, (ColourPair{colour::Black, colour::LightGray}));
  EXPECT_EQ(s.prompt_colours, (ColourPair{colour::White, colour::Black}));
  EXPECT_EQ(s.box_colours, (ColourPair{colour::White, colour::Black}));
  EXPECT_EQ(s.message_row, 0);
  EXPECT_EQ(s.exit_keys.count(), 2U);
  EXPECT_TRUE(s.exit_keys.test(13));
  EXPECT_TRUE(s.exit_keys.test(133));
}

}  // namespace
}  // namespace qx::testing
