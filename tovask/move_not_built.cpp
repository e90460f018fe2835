// Until moving and packing are built, the keys that start them say so on row 24
// and change nothing.
#include "platform/colours.h"
#include "tovask/move_files.h"
#include "tovask/pack.h"

namespace qx::tovask {

namespace {

void say_not_built(TovaskState& state) {
  Console& console = state.console;
  console.goto_xy(1, 24);
  console.set_colors(colour::Yellow, colour::Red);
  console.clear_to_eol();
  console.write("Moving and packing are not built yet: nothing was changed");
  console.delay(2000);
}

}  // namespace

void move_tagged_files(TovaskState& state) {
  say_not_built(state);
}

void marked_files_run(TovaskState& state) {
  say_not_built(state);
}

void pack_database(TovaskState& state, AreaNumber) {
  say_not_built(state);
}

}  // namespace qx::tovask
