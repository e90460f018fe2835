// The tag list's key loop: the list scrolls under the fixed bar, ENTER tags and
// moves on in the direction of the last movement key, C opens the change menu.
#include "platform/key_press.h"
#include "merrith/screens.h"

namespace qx::merrith {

namespace {

constexpr std::string_view TAG_PROMPT = "[T]ag-All   [U]ntag-All   [RETURN] Tag    [C]hanges  : ";

// A movement key: where first_shown goes and which way ENTER moves afterwards.
struct Movement {
  uint8_t scan_code;
  int step;          // added to first_shown; 0 with a fixed target
  int fixed_target;  // used when step is 0
  bool moving_up;
};

// Past either end the next drawing's clamp stops the bar on area 1 or 1000.
constexpr Movement MOVEMENTS[] = {
    {scan::Up, -1, 0, true},
    {scan::Down, +1, 0, false},
    {scan::PgUp, -LIST_LINES, 0, true},
    {scan::PgDn, +LIST_LINES, 0, false},
    {scan::Home, 0, FIRST_SHOWN_MIN, false},
    {scan::End, 0, FIRST_SHOWN_MAX, true},
};

bool apply_movement(MerrithState& state, uint8_t scan_code) {
  for (const Movement& movement : MOVEMENTS) {
    if (movement.scan_code != scan_code) continue;
    state.first_shown =
        movement.step != 0 ? state.first_shown + movement.step : movement.fixed_target;
    state.moving_up = movement.moving_up;
    return true;
  }
  return false;
}

void toggle_bar_area(MerrithState& state) {
  AreaTagRow& row = state.area_rows[state.bar_index()];
  row.tagged = row.in_use() && !row.tagged;
  state.first_shown += state.moving_up ? -1 : 1;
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
  state.console.set_colors(15, 0);
  state.console.write(TAG_PROMPT);
}

}  // namespace

void run_tag_list(MerrithState& state) {
  state.first_shown = 1;
  for (;;) {
    draw_tag_screen(state);
    KeyPress key = read_key_press(state.console);
    while (!key.is_plain(key::Esc) && !act_on_key(state, key)) key = read_key_press(state.console);
    if (key.is_plain(key::Esc)) return;
  }
}

}  // namespace qx::merrith
