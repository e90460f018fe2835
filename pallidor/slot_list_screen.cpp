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
#include "platform/console/list_screen.h"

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

// What the list's keys act on.
struct ListEdit {
  Console& console;
  PallidorState& state;
  FileSystem& files;
};

KeyOutcome cut(ListEdit& edit) {
  cut_area(edit.state, edit.state.bar_index());
  return KeyOutcome::redraw;
}

// A paste that would push an area off the end of the list is refused.
KeyOutcome paste(ListEdit& edit) {
  if (edit.state.cut_buffer.has_name() && !paste_area(edit.state, edit.state.bar_index())) {
    edit.console.write_char(BEL);
  }
  return KeyOutcome::redraw;
}

KeyOutcome insert(ListEdit& edit) {
  if (insert_blank_area(edit.state, edit.state.bar_index()))
    edit.state.list.move(+1);
  else
    edit.console.write_char(BEL);
  return KeyOutcome::redraw;
}

KeyOutcome remove(ListEdit& edit) {
  delete_under_bar(edit.console, edit.state, edit.files);
  return KeyOutcome::redraw;
}

KeyOutcome help(ListEdit& edit) {
  show_key_help(edit.console);
  return KeyOutcome::redraw;
}

KeyOutcome leave(ListEdit&) {
  return KeyOutcome::leave;
}

bool move_list(ListEdit& edit, Key key) {
  return edit.state.list.move_by(key, MAX_AREAS);
}

bool has_rows(const ListEdit&) {
  return true;
}

void draw(ListEdit& edit) {
  draw_list_screen(edit.console, edit.state);
}

// A plain key and an extended key are told apart: a typed K does not cut,
// Ctrl-Left does not delete.
constexpr ListKey<ListEdit> EDIT_KEYS[] = {
    {Key::Left, cut},   {Key::Right, paste}, {Key::Ins, insert},
    {Key::Del, remove}, {Key::F1, help},     {Key::Esc, leave},
};

constexpr ListScreen<ListEdit> SLOT_LIST{draw, move_list, EDIT_KEYS, has_rows};

KeyOutcome act_on_next_key(ListEdit& edit) {
  return SLOT_LIST.act_on_key(edit, read_key_press(edit.console));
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
  ListEdit edit{console, state, files};
  SLOT_LIST.run(edit, act_on_next_key);
}

}  // namespace qx::pallidor
