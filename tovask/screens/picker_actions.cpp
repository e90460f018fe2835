/*
 * Carries out the area picker's actions on the shared TovaskState. Opening and packing work on the
 * area under the bar, finding moves that bar, and clearing tags changes the rows of the held file
 * list. What opening an area does hangs on two pieces of state: the area the held list belongs to
 * and the number of tagged files. None of these functions calls draw_area_picker, so the picker's
 * picture is left to the caller.
 */
#include "tovask/screens/picker_actions.h"

#include <string>

#include "platform/console/colours.h"
#include "platform/files/dos_name.h"
#include "platform/console/key_press.h"
#include "tovask/screens/file_list.h"
#include "tovask/screens/file_loading.h"
#include "tovask/screens/message_rows.h"
#include "tovask/screens/move_files.h"
#include "tovask/screens/pack_screen.h"
#include "tovask/screens/title_rows.h"

namespace qx::tovask {
namespace {

// How long the answer to the clear question stays on the screen.
constexpr int ANSWER_SHOWN_MS = 1000;

}  // namespace

// The order of the tests matters. The held list's own area is tried first, so choosing it goes
// back to the list even with files tagged. Another area's list is loaded only when nothing is
// tagged, because the tags live in the rows of the held list. When move_tagged_files returns
// false, no list is shown.
void choose_area(TovaskState& state) {
  Console& console = state.console;
  const AreaNumber bar_area = state.bar_area().area_number;
  if (bar_area == state.list.loaded_area) {
    // The list as it was left: tags, individual areas, nothing read again.
    file_list_screen(state);
  } else if (state.tag_totals().tagged_count < 1) {
    show_title_rows(state.ui);
    // show_title_rows leaves the colours black on black, so text written before this call could
    // not be seen.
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
  const bool yes =
      answered_yes(console, STATUS_ROW, colour::Yellow, colour::Black, "Clear All Tagged Files? [y/N] : ");
  console.set_colors(colour::White, colour::Black);
  if (yes) {
    console.write("Yes");
    // Individual areas are not tags: they stay.
    for (int row = 1; row <= FILE_TABLE_ROWS; ++row) state.list.row(row).tagged = false;
    // Stays off until show_tag_status turns it on again.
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
    // Both sides are upper-cased, so "gam" finds "Games". With the bar on row 5 of 20, rows 6 to
    // 20 are tried; without a match the bar stays put.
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

}  // namespace qx::tovask
