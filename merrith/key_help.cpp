// The tag list's key help screen, shown until a key is pressed.
#include "platform/key_press.h"
#include "merrith/screens.h"

namespace qx::merrith {

void show_key_help(Console& console) {
  show_banner(console);
  console.set_colors(15, 0);
  console.write("The Following Keys Are Valid:");
  console.line_feed();
  console.line_feed();
  console.set_colors(3, 0);
  for (std::string_view line :
       {"       [PgUp]             Move Up One Page",
        "       [PgDn]             Move Down One Page", "       [ESC]              Quit"}) {
    console.write(line);
    console.line_feed();
    console.line_feed();
  }
  console.set_colors(15, 0);
  console.write("              HIT ANY KEY TO CONTINUE ");
  read_key_press(console);
}

}  // namespace qx::merrith
