// The list screen: 20 lines of positions around the bar fixed on the 11th line,
// the help hint and the cut buffer below them, and the key loop that edits the
// list.
#include "pallidor/slot_list_screen.h"

#include "pallidor/deletions.h"
#include "pallidor/edit_keys.h"
#include "pallidor/key_help.h"
#include "pallidor/slot_list.h"
#include "platform/console/colours.h"
#include "platform/console/key_press.h"

namespace qx::pallidor {
namespace {

constexpr uint8_t BEL = 7;

void draw_list_line(Console& console, const PallidorState& state, int position) {
  const bool under_bar = position == state.bar_index();
  if (under_bar) {
    console.text_color(colour::Yellow);
    console.write(">");
  }
  console.text_color(colour::Cyan);
  console.write_number(position, under_bar ? 4 : 5);
  console.write("  ");
  console.text_color(under_bar ? colour::Yellow : colour::White);
  console.write(state.area_slots[position].slot_name);
}

void draw_list_screen(Console& console, PallidorState& state) {
  draw_slot_list(console, state);
  console.line_feed();
  console.text_color(colour::Green);
  console.write("[F1] For Help");
  console.line_feed();
  console.text_color(colour::White);
  console.write("Buffer : ");
  console.text_color(colour::Yellow);
  console.write(state.cut_buffer.slot_name);
  console.line_feed();
  console.text_color(colour::Cyan);
}

void delete_under_bar(Console& console, PallidorState& state, FileSystem& files) {
  console.line_feed();
  console.text_color(colour::Cyan);
  console.write("Delete This Area? (Y/n) : ");
  if (!ask_yes(console)) return;
  const int position = state.bar_index();
  if (rename_to_del(console, state, files, state.area_slots[position].old_number)) {
    remove_area(state, position);
    return;
  }
  // The error lines stay readable before the list is drawn again.
  console.text_color(colour::LightRed);
  console.write("Area Not Deleted");
  console.delay(2000);
}

enum class KeyOutcome { ignored, redraw, leave };

// Acts on one key; a key outside the tables does nothing (no redraw then).
KeyOutcome act_on_key(Console& console, PallidorState& state, FileSystem& files, Key key) {
  if (state.list.move_by(key, MAX_AREAS)) return KeyOutcome::redraw;
  const int position = state.bar_index();
  switch (list_key(key)) {
    case ListKey::cut:
      cut_area(state, position);
      break;
    case ListKey::paste:
      // A paste that would push an area off the end of the list is refused.
      if (state.cut_buffer.has_name() && !paste_area(state, position)) console.write_char(BEL);
      break;
    case ListKey::insert:
      if (insert_blank_area(state, position))
        state.list.move(+1);
      else
        console.write_char(BEL);
      break;
    case ListKey::remove:
      delete_under_bar(console, state, files);
      break;
    case ListKey::help:
      show_key_help(console);
      break;
    case ListKey::leave:
      return KeyOutcome::leave;
    case ListKey::none:
      return KeyOutcome::ignored;
  }
  return KeyOutcome::redraw;
}

}  // namespace

void draw_slot_list(Console& console, PallidorState& state) {
  console.clear_screen();
  state.list.clamp(MAX_AREAS);
  for (int line = 0; line < state.list.lines; ++line) {
    const int position = state.list.top + line;
    if (position >= 1 && position <= MAX_AREAS) draw_list_line(console, state, position);
    console.line_feed();
  }
}

void edit_area_list(Console& console, PallidorState& state, FileSystem& files) {
  state.list.top = 1;
  for (;;) {
    draw_list_screen(console, state);
    KeyOutcome outcome = KeyOutcome::ignored;
    while (outcome == KeyOutcome::ignored) {
      outcome = act_on_key(console, state, files, read_key_press(console));
    }
    if (outcome == KeyOutcome::leave) return;
  }
}

}  // namespace qx::pallidor
