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

// A movement key: how the list window moves and which way ENTER moves afterwards.
struct Movement {
  uint8_t scan_code;
  void (*move)(ListWindow& window);
  bool moving_up;
};

// Past either end the next drawing's clamp stops the bar on area 1 or 1000.
constexpr Movement MOVEMENTS[] = {
    {scan::Up, [](ListWindow& window) { window.move(-1); }, true},
    {scan::Down, [](ListWindow& window) { window.move(+1); }, false},
    {scan::PgUp, [](ListWindow& window) { window.page_up(); }, true},
    {scan::PgDn, [](ListWindow& window) { window.page_down(); }, false},
    {scan::Home, [](ListWindow& window) { window.to_first(); }, false},
    {scan::End, [](ListWindow& window) { window.to_last(LAST_AREA.value); }, true},
};

bool apply_movement(MerrithState& state, uint8_t scan_code) {
  for (const Movement& movement : MOVEMENTS) {
    if (movement.scan_code != scan_code) continue;
    movement.move(state.tag_list);
    state.moving_up = movement.moving_up;
    return true;
  }
  return false;
}

void toggle_bar_area(MerrithState& state) {
  AreaTagRow& row = state.area_rows[state.bar_area()];
  row.tagged = row.in_use() && !row.tagged;
  state.tag_list.move(state.moving_up ? -1 : 1);
}

void tag_all(MerrithState& state, bool tagged) {
  for_each_area([&](AreaNumber area) {
    AreaTagRow& row = state.area_rows[area];
    row.tagged = tagged && row.in_use();
  });
}

// Acts on one key; false for a key that does nothing (no redraw then).
bool act_on_key(MerrithState& state, KeyPress key) {
  if (key.extended) {
    if (key.code == scan::F1) {
      show_key_help(state.console);
      return true;
    }
    return apply_movement(state, key.code);
  }
  switch (key.code) {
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
    KeyPress key = read_key_press(state.console);
    while (!key.is_plain(key::Esc) && !act_on_key(state, key)) key = read_key_press(state.console);
    if (key.is_plain(key::Esc)) return;
  }
}

}  // namespace qx::merrith
