// The tag screen: title bar, twenty list lines with the bar on the eleventh,
// "[Unused]" for areas without a name, and the column header below the list.
#include "merrith/area_list_screen.h"

#include <string>

#include "merrith/banner.h"
#include "platform/console/colours.h"

namespace qx::merrith {

namespace {

// Shared by the group and the three alternate groups so they stay under their headings: 5 for the
// number, 1 for ")", 3 for the tag and 6 end at column 15, as "Group" does.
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

// Writes one row and ends it with a line feed on both paths, so the caller can count rows by
// calls.
void draw_list_line(Console& console, const AreaTagRow& row, AreaNumber area, bool on_bar) {
  // The marker takes one column from the number, 1 + 4 against 5, so ")" stands in the same column
  // on and off the bar.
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

}  // namespace

void draw_area_list(MerrithState& state) {
  Console& console = state.console;
  console.set_colors(colour::White, colour::Black);
  console.clear_screen();
  draw_title_bar(console);

  ListWindow& window = state.tag_list;
  // Must come before the loop, which takes its areas from window.top.
  window.clamp(value_of(LAST_AREA));
  for (int line = 0; line < window.lines; ++line) {
    const AreaNumber area{window.top + line};
    // Lines outside the area range are fed blank without touching area_rows, which keeps the
    // column header on its row.
    if (area < FIRST_AREA || area > LAST_AREA) {
      console.line_feed();
      continue;
    }
    draw_list_line(console, state.area_rows[area], area, area == state.bar_area());
  }

  std::string header(COLUMN_HEADER);
  // Padded with blanks so that the grey background runs on past the text as a bar of 77 columns.
  header.resize(HEADER_WIDTH, ' ');
  console.set_colors(colour::Black, colour::LightGray);
  console.write(header);
  console.line_feed();
}

}  // namespace qx::merrith
