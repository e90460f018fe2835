// The banner: the top of the start-up, menu, help and flag screens, and what the
// program leaves on the screen when it ends.
#include "merrith/banner.h"

#include "platform/console/colours.h"

namespace qx::merrith {

void show_banner(Console& console) {
  console.set_colors(colour::Green, colour::Black);
  console.clear_screen();
  console.write(PROGRAM_TITLE);
  console.line_feed();
  console.line_feed();
  console.write("For Distribution to QX BETA Sites ONLY!!!");
  console.line_feed();
  console.line_feed();
}

}  // namespace qx::merrith
