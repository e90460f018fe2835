// The change pass over the tagged areas, and the check that there are any.
#include "merrith/change_pass.h"

#include <string>

#include "merrith/shared_area_file.h"
#include "platform/console/colours.h"

namespace qx::merrith {

namespace {

constexpr int PROGRESS_ROW = 24;

void show_progress(Console& console, std::string_view action, AreaNumber area, int foreground) {
  console.goto_xy(1, PROGRESS_ROW);
  console.set_colors(foreground, colour::Black);
  console.write(action);
  console.write_number(value_of(area));
  // The blanks wipe digits left by a longer number, since the line is redrawn in place: going from
  // area 1000 back to area 7 would otherwise show 7000.
  console.write("     ");
  console.present();
}

void show_warning(Console& console, std::string_view text) {
  console.line_feed();
  console.set_colors(colour::Red, colour::Black);
  console.write("WARNING ");
  console.set_colors(colour::White, colour::Black);
  console.write(text);
  console.line_feed();
}

}  // namespace

bool require_tagged_areas(MerrithState& state) {
  bool any_tagged = false;
  for_each_area([&](AreaNumber area) { any_tagged = any_tagged || state.area_rows[area].tagged; });
  if (any_tagged) return true;
  show_warning(state.console, "There are NO Areas Tagged - Aborting!");
  state.console.delay(1000);
  return false;
}

void change_pass(MerrithState& state, const AreaChange& change) {
  SharedAreaFile file(state.files);
  // Serves both the first round and the repeats in keep_changes. The change can run several times
  // for one area, each time on a freshly read record but on the same row, so applying it again
  // must give the same result.
  const auto change_area = [&](AreaNumber area) {
    AreaTagRow& row = state.area_rows[area];
    show_progress(state.console, "Reading Area ", area, colour::White);
    return file.change(
        area, [&](AreaRecord& record) { change(record, row); },
        [&] { show_progress(state.console, "Writing Area ", area, colour::Red); });
  };
  // Holds one entry for each tagged area, even where no byte differed; keep_changes replaces an
  // entry when it makes that change again.
  std::vector<WrittenChange> changes;
  for_each_area([&](AreaNumber area) {
    if (state.area_rows[area].tagged) changes.push_back(change_area(area));
  });
  // False means changes were still being undone when the looks ran out. The pass then only warns
  // and closes the file; nothing is rolled back.
  if (!keep_changes(file, changes, change_area)) {
    show_warning(state.console, "The BBS Keeps Writing Files.QX - Check The Tagged Areas!");
    state.console.delay(2000);
  }
  file.close();
}

}  // namespace qx::merrith
