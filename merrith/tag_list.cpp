// The tag list's key loop: the list scrolls under the fixed bar, ENTER tags and
// moves on in the direction of the last movement key, C opens the change menu.
#include "merrith/tag_list.h"

#include "merrith/area_list_screen.h"
#include "merrith/change_menu.h"
#include "merrith/key_help.h"
#include "platform/console/colours.h"
#include "platform/console/key_press.h"

namespace qx::merrith {

namespace {

constexpr std::string_view TAG_PROMPT = "[T]ag-All   [U]ntag-All   [RETURN] Tag    [C]hanges  : ";

void toggle_bar_area(MerrithState& state) {
  AreaTagRow& row = state.area_rows[state.bar_area()];
  row.tagged = row.in_use() && !row.tagged;
  state.tag_list.move_on();
}

void tag_all(MerrithState& state, bool tagged) {
  for_each_area([&](AreaNumber area) {
    AreaTagRow& row = state.area_rows[area];
    row.tagged = tagged && row.in_use();
  });
}

// Acts on one key; false for a key that does nothing (no redraw then).
bool act_on_key(MerrithState& state, Key key) {
  if (key.is_extended()) {
    if (key == Key::F1) {
      show_key_help(state.console);
      return true;
    }
    return state.tag_list.move_by(key, value_of(LAST_AREA));
  }
  switch (key.ch) {
    case key::Enter:
      toggle_bar_area(state);
      return true;
    case 'T':
      tag_all(state, true);
      return true;
    case 'U':
      tag_all(state, false);
      return true;
    case 'C':
      show_change_menu(state);
      return true;
    default:
      return false;
  }
}

void draw_tag_screen(MerrithState& state) {
  draw_area_list(state);
  state.console.goto_xy(1, 23);
  state.console.set_colors(colour::White, colour::Black);
  state.console.write(TAG_PROMPT);
}

}  // namespace

void run_tag_list(MerrithState& state) {
  state.tag_list.top = 1;
  for (;;) {
    draw_tag_screen(state);
    Key key = read_key_press(state.console);
    while (key != Key::Esc && !act_on_key(state, key)) key = read_key_press(state.console);
    if (key == Key::Esc) return;
  }
}

}  // namespace qx::merrith
