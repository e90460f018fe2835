#include "tovask/title_rows.h"

#include <string_view>

#include "platform/console/colours.h"
#include "textui/screen_write.h"

namespace qx::tovask {

namespace {

constexpr std::string_view TITLE = "Tovask v2.00 - Quorvex File Area Transfer";
constexpr std::string_view FOR_USE_WITH = "For Use With Quorvex V2.00 ONLY!!!";

// A red row from edge to edge with the text centred on it.
void title_row(TovaskState& state, int row, int foreground, std::string_view text) {
  Console& console = state.console;
  console.goto_xy(1, row);
  console.set_colors(foreground, colour::Red);
  console.clear_to_eol();
  write_centred(state.ui, 1, 80, row, foreground, colour::Red, text);
}

}  // namespace

void draw_title_row(TovaskState& state) {
  // Light grey on black before and after: blanks cleared in whatever colours the
  // last screen left would differ from frame to frame (the terminal would be
  // sent every blank again), and rows cleared next must not come out red.
  state.console.set_colors(colour::LightGray, colour::Black);
  state.console.clear_screen();
  title_row(state, 1, colour::White, TITLE);
  state.console.set_colors(colour::LightGray, colour::Black);
  state.console.goto_xy(1, 2);
}

void show_title_rows(TovaskState& state) {
  Console& console = state.console;
  console.clear_screen();
  title_row(state, 1, colour::White, TITLE);
  title_row(state, 2, colour::LightGray, FOR_USE_WITH);
  console.set_colors(colour::Black, colour::Black);
  console.goto_xy(1, 3);
}

}  // namespace qx::tovask
