#include "tovask/screens/move_messages.h"

#include "platform/console/colours.h"
#include "platform/console/key_press.h"
#include "tovask/screens/pack_screen.h"

namespace qx::tovask {
namespace {

constexpr int HIT_ANY_KEY_COLUMN = 35;

}  // namespace

void status_row(Console& console, int foreground, int background, std::string_view text) {
  console.goto_xy(1, 24);
  console.set_colors(foreground, background);
  console.clear_to_eol();
  console.write(text);
}

void pack_source_and_wait(TovaskState& state) {
  Console& console = state.console;
  status_row(console, colour::White, colour::Red, "    Updating Database Files");
  pack_area(state, state.source_area);
  status_row(console, colour::White, colour::Red);
  console.goto_xy(HIT_ANY_KEY_COLUMN, 24);
  console.write("Hit Any Key");
  wait_key_echoed(state);
  status_row(console, colour::LightGray, colour::Black);
}

bool abort_asked(TovaskState& state) {
  Console& console = state.console;
  if (!console.key_pressed()) return false;
  if (read_key_press(console) != Key::Esc) return false;
  console.goto_xy(1, 23);
  console.clear_to_eol();
  console.write("Abort Copy (y/N)? : ");
  return read_one_of(console, "\rYN") == Key('Y');
}

void refuse_cd_rom(TovaskState& state) {
  Console& console = state.console;
  status_row(console, colour::Yellow, colour::Black,
             "You Cannot Move Tagged Files To A CDRom Drive!");
  console.set_colors(colour::White, colour::Black);
  console.write("  Hit Any Key");
  console.set_colors(colour::Black, colour::Black);
  console.write("\a");
  wait_key_echoed(state);
  console.set_colors(colour::LightGray, colour::Black);
}

void wait_key_echoed(TovaskState& state) {
  Console& console = state.console;
  const Key key = read_whole_key(console);
  if (!key.is_extended()) console.write_char(key.ch);
}

}  // namespace qx::tovask
