// The tag list: the screen on which areas are tagged, and from which the change
// menu is opened. The list scrolls under the fixed bar, ENTER tags and moves on
// in the direction of the last movement key, C opens the change menu.
#include "merrith/tag_list.h"

#include <string>

#include "merrith/banner.h"
#include "merrith/change_menu.h"
#include "merrith/key_help.h"
#include "platform/console/colours.h"
#include "platform/console/key_press.h"
#include "platform/console/list_screen.h"

namespace qx::merrith {

namespace {

constexpr int GROUP_WIDTH = 6;
constexpr size_t HEADER_WIDTH = 77;
constexpr std::string_view UNUSED_LINE = "                             [Unused]";
constexpr std::string_view COLUMN_HEADER = " Area Tag Group  Alt1  Alt2  Alt3  Area Name";

void draw_title_bar(Console& console) {
  console.set_colors(colour::White, colour::Red);
  console.write(" " + std::string(PROGRAM_TITLE) + "  ");
  console.line_feed();
  console.goto_xy(1, 2);
}

void draw_list_line(Console& console, const AreaTagRow& row, AreaNumber area, bool on_bar) {
  if (on_bar) {
    console.set_colors(colour::Yellow, colour::Black);
    console.write(">");
    console.set_colors(colour::Cyan, colour::Black);
    console.write_number(value_of(area), 4);
  } else {
    console.set_colors(colour::Cyan, colour::Black);
    console.write_number(value_of(area), 5);
  }
  console.write(")");
  if (!row.in_use()) {
    console.write(UNUSED_LINE);
    console.line_feed();
    return;
  }
  console.set_colors(colour::Yellow, colour::Black);
  console.write(row.tagged ? " * " : "   ");
  console.set_colors(on_bar ? colour::LightCyan : colour::Green, colour::Black);
  console.write_number(row.group_number, GROUP_WIDTH);
  for (uint16_t alt_group : row.alt_groups) console.write_number(alt_group, GROUP_WIDTH);
  console.set_colors(on_bar ? colour::Yellow : colour::White, colour::Black);
  console.write("  " + row.name);
  console.line_feed();
}

// The tag screen from area_rows and the tag list's window (clamped here):
// title bar, twenty list lines with the bar on the eleventh, "[Unused]" for
// areas without a name, and the column header below the list.
void draw_area_list(MerrithState& state) {
  Console& console = state.console;
  console.set_colors(colour::White, colour::Black);
  console.clear_screen();
  draw_title_bar(console);

  ListWindow& window = state.tag_list;
  window.clamp(value_of(LAST_AREA));
  for (int line = 0; line < window.lines; ++line) {
    const AreaNumber area{window.top + line};
    if (area < FIRST_AREA || area > LAST_AREA) {
      console.line_feed();
      continue;
    }
    draw_list_line(console, state.area_rows[area], area, area == state.bar_area());
  }

  std::string header(COLUMN_HEADER);
  header.resize(HEADER_WIDTH, ' ');
  console.set_colors(colour::Black, colour::LightGray);
  console.write(header);
  console.line_feed();
}

constexpr std::string_view TAG_PROMPT = "[T]ag-All   [U]ntag-All   [RETURN] Tag    [C]hanges  : ";

void toggle_bar_area(MerrithState& state) {
  AreaTagRow& row = state.area_rows[state.bar_area()];
  row.tagged = row.in_use() && !row.tagged;
  state.tag_list.move_on();
}

void set_all_tags(MerrithState& state, bool tagged) {
  for_each_area([&](AreaNumber area) {
    AreaTagRow& row = state.area_rows[area];
    row.tagged = tagged && row.in_use();
  });
}

void tag_all(MerrithState& state) {
  set_all_tags(state, true);
}
void untag_all(MerrithState& state) {
  set_all_tags(state, false);
}
void key_help(MerrithState& state) {
  show_key_help(state.console);
}

KeyOutcome leave(MerrithState&) {
  return KeyOutcome::leave;
}
bool has_rows(const MerrithState&) {
  return true;
}

bool move_list(MerrithState& state, Key key) {
  return state.tag_list.move_by(key, value_of(LAST_AREA));
}

void draw_tag_screen(MerrithState& state) {
  draw_area_list(state);
  state.console.goto_xy(1, 23);
  state.console.set_colors(colour::White, colour::Black);
  state.console.write(TAG_PROMPT);
}

constexpr ListKey<MerrithState> TAG_KEYS[] = {
    {Key::Esc, leave},
    {Key::F1, redrawn<key_help>},
    {Key::Enter, redrawn<toggle_bar_area>},
    {Key('T'), redrawn<tag_all>},
    {Key('U'), redrawn<untag_all>},
    {Key('C'), redrawn<show_change_menu>},
};

constexpr ListScreen<MerrithState> TAG_LIST{draw_tag_screen, move_list, TAG_KEYS, has_rows};

KeyOutcome act_on_next_key(MerrithState& state) {
  return TAG_LIST.act_on_key(state, read_key_press(state.console));
}

}  // namespace

void run_tag_list(MerrithState& state) {
  state.tag_list.top = 1;
  TAG_LIST.run(state, act_on_next_key);
}

}  // namespace qx::merrith
