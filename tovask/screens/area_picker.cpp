// The area picker, tovask's main screen: the areas around a fixed bar, the tag
// totals and the free space of the bar's drive; ENTER opens an area's file list
// or moves the tagged files there, P packs, F finds, C clears the tags. The list
// moves under the fixed bar and every key that acts redraws the whole screen
// from the state.
#include "tovask/screens/area_picker.h"

#include <string>

#include "platform/console/colours.h"
#include "platform/console/key_press.h"
#include "platform/console/list_screen.h"
#include "platform/files/dos_name.h"
#include "tovask/screens/file_list.h"
#include "tovask/screens/file_loading.h"
#include "tovask/screens/free_space_text.h"
#include "tovask/screens/list_input.h"
#include "tovask/screens/message_rows.h"
#include "tovask/screens/move_files.h"
#include "tovask/screens/pack_screen.h"
#include "tovask/screens/title_rows.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {

namespace {

// How long the answer to the clear question stays on the screen.
constexpr int ANSWER_SHOWN_MS = 1000;

constexpr std::string_view KEY_LINE =
    " [ESC] Exit  [C] Clear Tagged  [RETURN] Pick Area  [F] Find Area  [P] Pack FDB";

void draw_area_line(TovaskState& state, const AreaEntry& area, bool under_bar) {
  Console& console = state.console;
  if (under_bar) {
    console.set_colors(colour::Yellow, colour::Black);
    console.write(">");
  }
  console.set_colors(colour::Cyan, colour::Black);
  console.write_number(value_of(area.area_number), under_bar ? 4 : 5);
  console.write(")");
  console.set_colors(colour::Yellow, colour::Black);
  console.write(area.area_mark ? " * " : "   ");
  // A CD-ROM's drive is greyed: nothing can be moved onto it.
  console.set_colors(area.cd_rom ? colour::DarkGray : colour::White, colour::Black);
  console.write_char(static_cast<uint8_t>(area.drive_letter));
  console.write(":");
  const int name_colour = area.area_mark ? colour::LightCyan
                          : under_bar    ? colour::Yellow
                                         : colour::White;
  console.set_colors(name_colour, colour::Black);
  console.write("  " + area.area_name);
}

// Blinking while something is tagged, so a pending move is not overlooked.
int tag_colour(const TagTotals& totals, int quiet, int blinking) {
  return totals.tagged_count > 0 ? colour::blinking(blinking) : quiet;
}

void draw_bar_drive(TovaskState& state, const AreaEntry& area) {
  Console& console = state.console;
  if (area.cd_rom) {
    console.set_colors(colour::LightRed, colour::Black);
    console.write_char(static_cast<uint8_t>(area.drive_letter));
    console.write(": Is A CDRom Drive (Read Only)");
    return;
  }
  console.set_colors(colour::LightGray, colour::Black);
  console.write_char(static_cast<uint8_t>(area.drive_letter));
  console.write(": ");
  (void)write_free_space(console, state.bbs.files(), area);
}

void draw_totals_row(TovaskState& state) {
  Console& console = state.console;
  const TagTotals totals = state.tag_totals();
  console.goto_xy(1, TOTALS_ROW);
  console.set_colors(tag_colour(totals, colour::Cyan, colour::LightCyan), colour::Black);
  console.write(" Tagged : ");
  console.set_colors(tag_colour(totals, colour::White, colour::White), colour::Black);
  console.write_number(totals.tagged_count, 5);
  console.set_colors(colour::Cyan, colour::Black);
  console.write(" Files  ");
  console.set_colors(tag_colour(totals, colour::White, colour::White), colour::Black);
  console.write(format_thousands(totals.tagged_size / 1024));
  console.set_colors(colour::Cyan, colour::Black);
  console.write(" KBytes   ");
  if (state.areas.area_count > 0) draw_bar_drive(state, state.bar_area());
}

void draw_prompt_row(TovaskState& state) {
  Console& console = state.console;
  status_row(console, colour::White, colour::Red, "[ESC] Exit or ");
  console.write(state.tag_totals().tagged_count >= 1 ? "[ENTER] To Move Tagged File(s) To : "
                                                     : "[ENTER] To Choose : ");
  console.set_colors(colour::Yellow, colour::Red);
  console.write(state.bar_area().area_name);
  console.set_colors(colour::Cyan, colour::Black);
}

// Title row 1, twenty areas around the bar fixed on row 12, the key line, the
// tag totals with the free space of the bar's drive, and the ENTER prompt with
// the bar's area name. The list is clamped first, so the bar stands on an area
// (on row 0 with no areas).
void draw_area_picker(TovaskState& state) {
  Console& console = state.console;
  draw_title_row(state.ui);
  state.picker.clamp(state.areas.area_count);
  const int bar_row = state.picker.bar_row();
  for (int line = 0; line < state.picker.lines; ++line) {
    const int row = state.picker.top + line;
    if (row < 1 || row > state.areas.area_count) continue;
    console.goto_xy(1, FIRST_LIST_ROW + line);
    draw_area_line(state, state.areas.area_table[static_cast<size_t>(row)], row == bar_row);
  }
  console.goto_xy(1, 22);
  console.set_colors(colour::Black, colour::LightGray);
  console.clear_to_eol();
  console.write(KEY_LINE);
  draw_totals_row(state);
  draw_prompt_row(state);
}

// ENTER: the bar's area opened, the held list shown again, or the tagged files
// moved there.
void choose_area(TovaskState& state) {
  Console& console = state.console;
  const AreaNumber bar_area = state.bar_area().area_number;
  if (bar_area == state.list.loaded_area) {
    // The list as it was left: tags, individual areas, nothing read again.
    file_list_screen(state);
  } else if (state.tag_totals().tagged_count < 1) {
    show_title_rows(state.ui);
    console.set_colors(colour::LightCyan, colour::Black);
    console.write("Retreiving Files...");
    console.line_feed();
    console.set_colors(colour::LightGray, colour::Black);
    load_file_list(state, bar_area);
    file_list_screen(state);
  } else if (move_tagged_files(state)) {
    file_list_screen(state);
  }
}

void ask_clear_tags(TovaskState& state) {
  Console& console = state.console;
  const bool yes = answered_yes(console, STATUS_ROW, colour::Yellow, colour::Black,
                                "Clear All Tagged Files? [y/N] : ");
  console.set_colors(colour::White, colour::Black);
  if (yes) {
    console.write("Yes");
    // Individual areas are not tags: they stay.
    for (int row = 1; row <= FILE_TABLE_ROWS; ++row) state.list.row(row).tagged = false;
    state.list.individual_areas_counted = false;
  } else {
    console.write("No");
  }
  console.delay(ANSWER_SHOWN_MS);
}

void find_area(TovaskState& state) {
  Console& console = state.console;
  status_row(console, colour::White, colour::Black,
             "Note: Scans are done from current position to end of list");
  message_row(console, colour::White, colour::Black, "Enter Partial Name of Area To Find : ");
  const std::string wanted = dos_upper(console.read_line());
  if (wanted.empty()) return;
  // Downwards from the row below the bar, never wrapping to the top.
  for (int row = state.picker_bar_row() + 1; row <= state.areas.area_count; ++row) {
    if (dos_upper(state.areas.row(row).area_name).find(wanted) != std::string::npos) {
      state.picker.show_row(row);
      return;
    }
  }
}

void pack_bar_area(TovaskState& state) {
  Console& console = state.console;
  status_row(console, colour::Yellow, colour::Red, "Updating Database Files");
  pack_area(state, state.bar_area().area_number);
  console.set_colors(colour::LightGray, colour::Black);
}

void show_picker_help(TovaskState& state) {
  Console& console = state.console;
  show_title_rows(state.ui);
  console.set_colors(colour::White, colour::Black);
  console.write("The Following Keys Are Valid:");
  console.line_feed();
  console.line_feed();
  console.set_colors(colour::Cyan, colour::Black);
  for (const char* line : {"       [PgUp]             Move Up One Page",
                           "       [PgDn]             Move Down One Page",
                           "       [ESC]              Quit"}) {
    console.write(line);
    console.line_feed();
    console.line_feed();
  }
  console.goto_xy(1, 11);
  console.set_colors(colour::White, colour::Black);
  console.write("              HIT ANY KEY TO CONTINUE ");
  (void)read_key_press(console);
}

KeyOutcome leave(TovaskState&) {
  return KeyOutcome::leave;
}

bool has_areas(const TovaskState& state) {
  return state.areas.area_count > 0;
}

// With no area at all only ESC and F1 act: the others need an area under the bar.
bool move_picker(TovaskState& state, Key key) {
  return has_areas(state) && state.picker.move_by(key, MAX_AREAS);
}

constexpr ListKey<TovaskState> PICKER_KEYS[] = {
    {Key::Esc, leave},
    {Key::F1, redrawn<show_picker_help>},
    {Key::Enter, redrawn<choose_area>, true},
    {Key('C'), redrawn<ask_clear_tags>, true},
    {Key('F'), redrawn<find_area>, true},
    {Key('P'), redrawn<pack_bar_area>, true},
};

constexpr ListScreen<TovaskState> PICKER{draw_area_picker, move_picker, PICKER_KEYS, has_areas};

KeyOutcome act_on_next_input(TovaskState& state) {
  return act_on_input(state, PICKER, state.picker, state.areas.area_count, read_list_input(state));
}

}  // namespace

void area_picker(TovaskState& state) {
  state.picker.top = 1;
  PICKER.run(state, act_on_next_input);
}

}  // namespace qx::tovask
