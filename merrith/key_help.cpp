// The tag list's key help screen, shown until a key is pressed.
#include "merrith/key_help.h"

#include "merrith/banner.h"
#include "platform/console/colours.h"
#include "platform/console/key_press.h"

namespace qx::merrith {

// The banner leaves the cursor on row 5, so the keys stand on rows 7, 9 and 11 and the prompt on
// row 13.
void show_key_help(Console& console) {
  show_banner(console);
  console.set_colors(colour::White, colour::Black);
  console.write("The Following Keys Are Valid:");
  console.line_feed();
  console.line_feed();
  console.set_colors(colour::Cyan, colour::Black);
  for (std::string_view line :
       {"       [PgUp]             Move Up One Page",
        "       [PgDn]             Move Down One Page", "       [ESC]              Quit"}) {
    console.write(line);
    console.line_feed();
    console.line_feed();
  }
  console.set_colors(colour::White, colour::Black);
  console.write("              HIT ANY KEY TO CONTINUE ");
  // The key is read and dropped, so ESC here closes the help and does nothing more.
  read_key_press(console);
}

}  // namespace qx::merrith
