// Scrolling and erasing against an emulated terminal, on the terminals the
// programs meet: with and without back colour erase, 16 and 8 colours, 25 and
// 24 rows. A list is redrawn whole after every step, as the programs draw
// theirs, with blanks in several backgrounds (some blinking, some bright on 8
// colours) that scroll in and out, a description that grows and shrinks, and a
// message on row 25 now and then; after every frame the terminal must show the
// Screen cell by cell.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/console/colours.h"
#include "tests/e2e/render_rig.h"

namespace qx::e2e {
namespace {

constexpr int LIST_TOP = 2, LIST_BOTTOM = 21, BAR_ROW = 11;

struct Colours {
  int foreground;
  int background;
};

// The colours an entry's row ends in: black, blue, bright on black (bold on 8
// colours), blinking on red, cyan.
Colours entry_blank(int entry) {
  static constexpr Colours BLANKS[] = {{colour::LightGray, colour::Black},
                                       {colour::LightGray, colour::Blue},
                                       {colour::Yellow, colour::Black},
                                       {colour::blinking(colour::LightGray), colour::Red},
                                       {colour::Black, colour::Cyan}};
  return BLANKS[entry % 5];
}

struct ListStep {
  int first_entry;
  int description_length;
  bool message;  // text on row 25: a 24-row terminal then shows rows 2-25
};

void draw(Console& console, const ListStep& step) {
  console.set_colors(colour::LightGray, colour::Black);
  console.clear_screen();
  console.set_colors(colour::White, colour::Blue);
  console.write(" Title");
  console.clear_to_eol();
  for (int row = LIST_TOP; row <= LIST_BOTTOM; ++row) {
    const int entry = step.first_entry + row - LIST_TOP;
    const Colours blank = entry_blank(entry);
    console.goto_xy(1, row);
    console.set_colors(row == BAR_ROW ? colour::Yellow : colour::LightCyan, blank.background);
    console.write(row == BAR_ROW ? "> " : "  ");
    console.write("Entry " + std::to_string(entry) + "   of the list");
    console.set_colors(blank.foreground, blank.background);
    console.clear_to_eol();
  }
  console.goto_xy(1, 22);
  console.set_colors(colour::LightGray, colour::Black);
  console.write(std::string(static_cast<size_t>(step.description_length), 'D'));
  console.goto_xy(1, 23);
  console.set_colors(colour::Black, colour::Cyan);
  console.write("Tagged");
  console.clear_to_eol();
  if (step.message) {
    console.goto_xy(1, 25);
    console.set_colors(colour::Yellow, colour::Red);
    console.write("Moving is not built yet");
  } else {
    console.goto_xy(12, 22);
  }
}

// Down one, two, three, up one and two, a jump, a still list, a shorter and a
// longer description, and a message that comes and goes.
const std::vector<ListStep> STEPS = {
    {0, 60, false}, {1, 60, false},  {3, 20, false}, {6, 70, false}, {5, 0, true},
    {3, 0, true},   {4, 30, false},  {40, 5, false}, {40, 5, false}, {39, 79, false},
    {40, 80, true}, {41, 80, false}, {42, 1, false},
};

struct Terminal {
  const char* name;
  TerminalShape shape;
  bool newline_mode = false;  // left on by some other program: a line feed returns too
};

void PrintTo(const Terminal& terminal, std::ostream* out) {
  *out << terminal.name;
}

class RenderedList : public ::testing::TestWithParam<Terminal> {};

TEST_P(RenderedList, EveryFrameShowsTheScreenAndErasesOnlyWhereTheTerminalCan) {
  RenderRig rig(GetParam().shape);
  if (GetParam().newline_mode) rig.terminal.feed("\x1b[20h");
  bool erased = false;
  for (size_t i = 0; i < STEPS.size(); ++i) {
    SCOPED_TRACE("step " + std::to_string(i));
    draw(rig.console, STEPS[i]);
    const std::string bytes = rig.frame();
    rig.expect_shown();
    erased = erased || bytes.find("\x1b[K") != std::string::npos;
  }
  // Without back colour erase an erase would show the terminal's own background.
  EXPECT_EQ(erased, GetParam().shape.back_colour_erase);
}

INSTANTIATE_TEST_SUITE_P(Terminals, RenderedList,
                         ::testing::Values(Terminal{"xterm", {80, 25, 16, true}},
                                           Terminal{"no_back_colour_erase", {80, 25, 16, false}},
                                           Terminal{"eight_colours", {80, 25, 8, true}},
                                           Terminal{"twenty_four_rows", {80, 24, 16, true}},
                                           Terminal{"eight_colours_twenty_four_rows",
                                                    {80, 24, 8, false}}),
                         [](const ::testing::TestParamInfo<Terminal>& terminal) {
                           return std::string(terminal.param.name);
                         });

// The bytes of every step after the first paint, on one terminal.
size_t step_bytes(TerminalShape shape) {
  RenderRig rig(shape);
  draw(rig.console, STEPS[0]);
  rig.frame();
  size_t total = 0;
  for (size_t i = 1; i < STEPS.size(); ++i) {
    draw(rig.console, STEPS[i]);
    total += rig.frame().size();
  }
  return total;
}

TEST(RenderedListBytes, ErasingTerminalsGetFewerBytesAndScrolledRowsNeedOnlyTheirText) {
  EXPECT_LT(step_bytes({80, 25, 16, true}), step_bytes({80, 25, 16, false}));
  // One step down on an erasing terminal: the row that comes in below the bar
  // is blank already, in the colours of its end; only its text is sent, not
  // the 60 blanks after it.
  RenderRig rig({80, 25, 16, true});
  draw(rig.console, {0, 60, false});
  rig.frame();
  draw(rig.console, {1, 60, false});
  const std::string bytes = rig.frame();
  rig.expect_shown();
  EXPECT_NE(bytes.find("Entry 20   of the list"), std::string::npos) << bytes;
  EXPECT_EQ(bytes.find("list    "), std::string::npos) << bytes;
}

TEST(RenderedListBytes, BlinkingBlanksAreSentAsSpaces) {
  // An erase does not blink on every terminal (libvterm's does, xterm's does
  // not), so the emulator cannot tell: the bytes must hold the spaces.
  RenderRig rig({80, 25, 16, true});
  rig.console.set_colors(colour::White, colour::Blue);
  rig.console.goto_xy(1, 5);
  rig.console.write(std::string(80, 'x'));
  rig.frame();
  rig.console.goto_xy(1, 5);
  rig.console.write("ab");
  rig.console.set_colors(colour::blinking(colour::White), colour::Blue);
  rig.console.clear_to_eol();
  const std::string bytes = rig.frame();
  rig.expect_shown();
  EXPECT_EQ(bytes.find("\x1b[K"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find(std::string(78, ' ')), std::string::npos) << bytes;
}

TEST(RenderedListBytes, WiderTerminalsAreNeverErasedBeyondTheScreen) {
  RenderRig rig({100, 25, 16, true});
  for (const ListStep& step : STEPS) {
    draw(rig.console, step);
    const std::string bytes = rig.frame();
    rig.expect_shown();
    EXPECT_EQ(bytes.find("\x1b[K"), std::string::npos);
  }
}

}  // namespace
}  // namespace qx::e2e
