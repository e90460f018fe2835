// The key help screen, shown until a key is pressed.
#include "pallidor/key_help.h"

#include <string_view>

#include "platform/console/colours.h"
#include "platform/console/key_press.h"
#include "qx_version.h"

namespace qx::pallidor {
namespace {

// The version is the project's, as --version says it.
constexpr std::string_view PROGRAM_TITLE = "Pallidor " QX_VERSION " - File Area List Editor";

// Keys start after 7 characters and descriptions after 26, padded by hand; a new line must keep
// both columns.
constexpr std::string_view KEY_LINES[] = {
    "       [PgUp]             Move Up One Page",
    "       [PgDn]             Move Down One Page",
    "       [Cursor Left]      Cut Area From List",
    "       [Cursor Right]     Paste Area Into List",
    "       [INS]              Insert Blank Area",
    "       [DEL]              Delete Area",
    "       [ESC]              Quit with Option To Save",
};

// The second line feed leaves a blank row, so each call takes two rows. The ten calls below fill
// 20, which puts the prompt on the 21st.
void write_line_and_gap(Console& console, std::string_view text) {
  console.write(text);
  console.line_feed();
  console.line_feed();
}

}  // namespace

void show_key_help(Console& console) {
  console.clear_screen();
  console.text_color(colour::Green);
  write_line_and_gap(console, PROGRAM_TITLE);
  write_line_and_gap(console, "For Distribution with QX 1.20/b2");
  console.text_color(colour::White);
  write_line_and_gap(console, "The Following Keys Are Valid:");
  console.text_color(colour::Cyan);
  for (std::string_view line : KEY_LINES) write_line_and_gap(console, line);
  console.text_color(colour::White);
  // Written without a line feed, so the cursor stays behind the prompt. The key read next is
  // dropped: it ends the help and does not act on the list.
  console.write("              HIT ANY KEY TO CONTINUE ");
  (void)read_key_press(console);
}

}  // namespace qx::pallidor
