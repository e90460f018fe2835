/*
 * Draws one whole frame of the area picker from TovaskState, on a screen cleared at the start. The
 * list window is clamped first, because the area lines, the drive text and the prompt all take
 * their area from the bar's position. The tag totals decide whether the totals row blinks and
 * which wording the prompt gets. Each helper sets its own colours before it writes, so none relies
 * on what the one before it left.
 */
#include "tovask/screens/picker_drawing.h"

#include <string>

#include "platform/console/colours.h"
#include "tovask/screens/free_space_text.h"
#include "tovask/tables/number_text.h"
#include "tovask/screens/list_input.h"
#include "tovask/screens/message_rows.h"
#include "tovask/screens/title_rows.h"

namespace qx::tovask {

namespace {

constexpr std::string_view KEY_LINE =
    " [ESC] Exit  [C] Clear Tagged  [RETURN] Pick Area  [F] Find Area  [P] Pack FDB";

void draw_area_line(TovaskState& state, const AreaEntry& area, bool under_bar) {
  Console& console = state.console;
  if (under_bar) {
    console.set_colors(colour::Yellow, colour::Black);
    console.write(">");
  }
  console.set_colors(colour::Cyan, colour::Black);
  // The ">" takes one column, so the number gets one fewer and the ")" stays in column 6: area 12
  // shows as ">  12)" under the bar and "   12)" elsewhere.
  console.write_number(value_of(area.area_number), under_bar ? 4 : 5);
  console.write(")");
  console.set_colors(colour::Yellow, colour::Black);
  console.write(area.area_mark ? " * " : "   ");
  // A CD-ROM's drive is greyed: nothing can be moved onto it.
  console.set_colors(area.cd_rom ? colour::DarkGray : colour::White, colour::Black);
  console.write_char(static_cast<uint8_t>(area.drive_letter));
  console.write(":");
  // The mark wins over the bar: a marked area keeps its light cyan name under the bar, where only
  // the ">" shows the position.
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
  // A CD-ROM returns here, before its free space is asked for.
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
  // With an empty table bar_area() is the empty row 0, which has no drive to show.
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

}  // namespace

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
  // Clearing in the new colours paints the row light grey to its right edge, past the end of the
  // text.
  console.clear_to_eol();
  console.write(KEY_LINE);
  draw_totals_row(state);
  draw_prompt_row(state);
}

}  // namespace qx::tovask
