// The renderer for a terminal that is not UTF-8 (xterm's description in the C
// locale): lines and corners go out in the terminal's line-drawing set,
// switched on at the start of a run of them and off before anything else, and
// the terminal shows every frame right: in a frame after one that ended on a
// line, after a repaint, and with the too-small notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/console/glyph_set.h"
#include "tests/e2e/render_rig.h"

namespace qx::e2e {
namespace {

constexpr std::string_view ENTER = "\x1b(0";
constexpr std::string_view LEAVE = "\x1b(B";

ScreenRenderer xterm_in_c_locale() {
  return ScreenRenderer(GlyphSet(NarrowTerminal{
      "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~", std::string(ENTER),
      std::string(LEAVE), nullptr}));
}

size_t occurrences(const std::string& text, std::string_view part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

bool all_ascii(const std::string& bytes) {
  return std::none_of(bytes.begin(), bytes.end(), [](char byte) { return (byte & 0x80) != 0; });
}

// A first frame of two rows with two runs of lines each, between text.
class RendererLineDrawing : public ::testing::Test {
 protected:
  RendererLineDrawing() {
    rig.renderer = xterm_in_c_locale();
    rig.console.goto_xy(1, 1);
    rig.console.write("\xda\xc4\xc4\xbf Title \xc9\xcd\xbb");
    rig.console.goto_xy(1, 2);
    rig.console.write("\xb3 ok \xb3");
    first_frame = rig.frame();
  }
  // A frame of one line alone on row 3: the set is on after it.
  std::string line_alone() {
    rig.console.goto_xy(10, 3);
    rig.console.write("\xc4");
    return rig.frame();
  }

  RenderRig rig;
  std::string first_frame;
};

TEST_F(RendererLineDrawing, LinesComeFromTheSetAndTextStaysText) {
  EXPECT_TRUE(all_ascii(first_frame));
  EXPECT_EQ(rig.terminal.row_text(1), "┌──┐ Title ┌─┐");
  EXPECT_EQ(rig.terminal.row_text(2), "│ ok │");
  // Switched once for each run of lines, and back for the text after it.
  EXPECT_EQ(occurrences(first_frame, ENTER), 4u) << first_frame;
  EXPECT_EQ(occurrences(first_frame, LEAVE), 4u) << first_frame;
}

TEST_F(RendererLineDrawing, AFrameThatEndsOnALineLeavesTheSetBeforeTheNextText) {
  const std::string line = line_alone();
  EXPECT_EQ(occurrences(line, ENTER), 1u) << line;
  EXPECT_EQ(occurrences(line, LEAVE), 0u) << line;
  rig.console.goto_xy(12, 3);
  rig.console.write("kx");
  const std::string text = rig.frame();
  EXPECT_EQ(rig.terminal.row_text(3), "         ─ kx");
  EXPECT_LT(text.find(LEAVE), text.find("kx")) << text;
}

TEST_F(RendererLineDrawing, ARepaintAndTheTooSmallNoticeShowRight) {
  line_alone();
  rig.shape.columns = 70;
  rig.terminal.resize(70, 25);
  rig.frame();
  EXPECT_TRUE(rig.terminal.find("The terminal is too small")) << rig.terminal.dump();
  rig.shape.columns = 80;
  rig.terminal.resize(80, 25);
  rig.frame();
  EXPECT_EQ(rig.terminal.row_text(1), "┌──┐ Title ┌─┐");
  rig.renderer.invalidate();
  rig.terminal.feed("\x1b(0");  // whatever the terminal was left in
  rig.frame();
  EXPECT_EQ(rig.terminal.row_text(1), "┌──┐ Title ┌─┐");
  EXPECT_EQ(rig.terminal.row_text(2), "│ ok │");
  EXPECT_EQ(rig.terminal.row_text(3), "         ─");
}

}  // namespace
}  // namespace qx::e2e
