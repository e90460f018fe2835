/*
 * Talks to the operator around a move: the abort question between files, the refusal of a CD-ROM
 * target and the pack with its closing key wait.
 */
#include "tovask/screens/move_messages.h"

#include "platform/console/colours.h"
#include "platform/console/key_press.h"
#include "tovask/screens/message_rows.h"
#include "tovask/screens/pack_screen.h"

namespace qx::tovask {
namespace {

constexpr int HIT_ANY_KEY_COLUMN = 35;

}  // namespace

void pack_source_and_wait(TovaskState& state) {
  Console& console = state.console;
  status_row(console, colour::White, colour::Red, "    Updating Database Files");
  // The pack draws its percentage on this same row from column 40, to the right of the text above,
  // so the whole row is cleared again before the key prompt.
  pack_area(state, state.source_area);
  status_row(console, colour::White, colour::Red);
  console.goto_xy(HIT_ANY_KEY_COLUMN, STATUS_ROW);
  console.write("Hit Any Key");
  wait_key_echoed(state);
  status_row(console, colour::LightGray, colour::Black);
}

bool abort_asked(TovaskState& state) {
  Console& console = state.console;
  if (!console.key_pressed()) return false;
  // A key other than ESC is used up here and has no further effect.
  if (read_key_press(console) != Key::Esc) return false;
  write_row(console, TOTALS_ROW, "Abort Copy (y/N)? : ");
  return read_one_of(console, "\rYN") == Key('Y');
}

void refuse_cd_rom(TovaskState& state) {
  Console& console = state.console;
  status_row(console, colour::Yellow, colour::Black,
             "You Cannot Move Tagged Files To A CDRom Drive!");
  console.set_colors(colour::White, colour::Black);
  console.write("  Hit Any Key");
  // Black on black stays set during the wait below, so the echoed key cannot be seen.
  console.set_colors(colour::Black, colour::Black);
  console.write("\a");
  wait_key_echoed(state);
  console.set_colors(colour::LightGray, colour::Black);
}

void wait_key_echoed(TovaskState& state) {
  Console& console = state.console;
  const Key key = read_whole_key(console);
  // An extended key has no plain character to echo.
  if (!key.is_extended()) console.write_char(key.ch);
}

}  // namespace qx::tovask
