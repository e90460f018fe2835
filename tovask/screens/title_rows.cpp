#include "tovask/screens/title_rows.h"

#include <string_view>

#include "platform/console/colours.h"
#include "qx_version.h"
#include "textui/screen_write.h"

namespace qx::tovask {

namespace {

// The version is the project's, as --version says it.
constexpr std::string_view TITLE = "Tovask v" QX_VERSION " - Quorvex File Area Transfer";
constexpr std::string_view FOR_USE_WITH = "For Use With Quorvex V2.00 ONLY!!!";

// A red row from edge to edge with the text centred on it.
void title_row(TextUi& ui, int row, int foreground, std::string_view text) {
  Console& console = ui.console;
  console.goto_xy(1, row);
  console.set_colors(foreground, colour::Red);
  console.clear_to_eol();
  write_centred(ui, 1, 80, row, foreground, colour::Red, text);
}

}  // namespace

void draw_title_row(TextUi& ui) {
  // Light grey on black before and after: blanks cleared in whatever colours the
  // last screen left would differ from frame to frame (the terminal would be
  // sent every blank again), and rows cleared next must not come out red.
  ui.console.set_colors(colour::LightGray, colour::Black);
  ui.console.clear_screen();
  title_row(ui, 1, colour::White, TITLE);
  ui.console.set_colors(colour::LightGray, colour::Black);
  ui.console.goto_xy(1, 2);
}

void show_title_rows(TextUi& ui) {
  Console& console = ui.console;
  console.clear_screen();
  title_row(ui, 1, colour::White, TITLE);
  title_row(ui, 2, colour::LightGray, FOR_USE_WITH);
  console.set_colors(colour::Black, colour::Black);
  console.goto_xy(1, 3);
}

}  // namespace qx::tovask
