// The list-screen shape: a key of the table acts (or, needing a row, does
// nothing on an empty list), a movement key moves the window, any other key is
// ignored, and the screen is drawn again after each key that acts until one
// leaves.
#include "platform/console/list_screen.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

#include "platform/console/list_window.h"

namespace qx {
namespace {

struct Lines {
  int rows = 0;
  ListWindow window;
  std::string acted;
  int drawn = 0;
  std::deque<Key> typed;
};

void mark(Lines& lines) {
  lines.acted += 'M';
}
void count(Lines& lines) {
  lines.acted += 'C';
}
KeyOutcome leave(Lines&) {
  return KeyOutcome::leave;
}
void draw(Lines& lines) {
  ++lines.drawn;
}
bool move(Lines& lines, Key key) {
  return lines.window.move_by(key, lines.rows);
}
bool has_rows(const Lines& lines) {
  return lines.rows > 0;
}

constexpr ListKey<Lines> KEYS[] = {
    {Key::Esc, leave},
    {Key('M'), redrawn<mark>, true},
    {Key('C'), redrawn<count>},
};
constexpr ListScreen<Lines> SCREEN{draw, move, KEYS, has_rows};

TEST(ListScreenTest, EachKeyActsAsItsTableOrTheWindowSays) {
  struct Case {
    int rows;
    Key key;
    KeyOutcome outcome;
    std::string acted;
    int top;
  };
  const Case cases[] = {
      {3, Key('M'), KeyOutcome::redraw, "M", 1},
      {0, Key('M'), KeyOutcome::ignored, "", 1},  // needs a row
      {0, Key('C'), KeyOutcome::redraw, "C", 1},
      {3, Key::Down, KeyOutcome::redraw, "", 2},
      {3, Key('X'), KeyOutcome::ignored, "", 1},
      {3, Key::Esc, KeyOutcome::leave, "", 1},
  };
  for (const Case& test : cases) {
    Lines lines;
    lines.rows = test.rows;
    EXPECT_EQ(SCREEN.act_on_key(lines, test.key), test.outcome) << test.acted;
    EXPECT_EQ(lines.acted, test.acted);
    EXPECT_EQ(lines.window.top, test.top);
  }
}

TEST(ListScreenTest, DrawsAgainOnlyAfterAKeyThatActsAndEndsOnLeave) {
  Lines lines;
  lines.rows = 3;
  lines.typed = {Key('X'), Key('M'), Key('X'), Key('X'), Key::Down, Key::Esc, Key('M')};
  SCREEN.run(lines, [](Lines& shown) {
    const Key key = shown.typed.front();
    shown.typed.pop_front();
    return SCREEN.act_on_key(shown, key);
  });
  EXPECT_EQ(lines.drawn, 3);  // the first picture, after M, after Down
  EXPECT_EQ(lines.acted, "M");
  EXPECT_EQ(lines.typed.size(), 1u);  // the key after ESC is not read
}

}  // namespace
}  // namespace qx
