// The change pass over the tagged areas, and the check that there are any.
#include "merrith/change_pass.h"

#include <string>

#include "common/area_file.h"
#include "platform/console/colours.h"
#include "platform/files/checked_steps.h"

namespace qx::merrith {

namespace {

constexpr int PROGRESS_ROW = 24;

void show_progress(Console& console, std::string_view action, AreaNumber area, int foreground) {
  console.goto_xy(1, PROGRESS_ROW);
  console.set_colors(foreground, colour::Black);
  console.write(action);
  console.write_number(value_of(area));
  // The blanks wipe the tail of a longer number: after a pass that ended at 1000, area 5 would
  // otherwise leave three old digits standing.
  console.write("     ");
  // Brings the line to the screen before the read or write that it announces.
  console.present();
}

}  // namespace

bool require_tagged_areas(MerrithState& state) {
  bool any_tagged = false;
  for_each_area([&](AreaNumber area) { any_tagged = any_tagged || state.area_rows[area].tagged; });
  if (any_tagged) return true;

  Console& console = state.console;
  console.line_feed();
  console.set_colors(colour::Red, colour::Black);
  console.write("WARNING ");
  console.set_colors(colour::White, colour::Black);
  console.write("There are NO Areas Tagged - Aborting!");
  console.line_feed();
  console.delay(1000);
  return false;
}

// One record serves as the buffer for all areas, so it must be read anew before each change. The
// row is passed by reference, which lets a change update the tag list along with the record.
void change_pass(MerrithState& state, const AreaChange& change) {
  DosFile file = open_area_file(state.files, AREA_FILE_NAME);
  AreaRecord record;
  for_each_area([&](AreaNumber area) {
    // Untagged areas are skipped before any file access, so their records are neither read nor
    // rewritten.
    AreaTagRow& row = state.area_rows[area];
    if (!row.tagged) return;
    show_progress(state.console, "Reading Area ", area, colour::White);
    read_area_record(file, value_of(area), record);
    change(record, row);
    show_progress(state.console, "Writing Area ", area, colour::Red);
    write_area_record(file, value_of(area), record);
  });
  close_checked(file);
}

}  // namespace qx::merrith
