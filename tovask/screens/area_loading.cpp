/*
 * Fills the area table from the area file and shows progress while it reads. read_area_records
 * drives the work, calling back for the opened file and for each record.
 */
#include "tovask/screens/area_loading.h"

#include "common/area_reading.h"
#include "platform/console/colours.h"
#include "platform/console/cp437.h"
#include "tovask/screens/area_progress.h"
#include "tovask/screens/title_rows.h"

namespace qx::tovask {
namespace {

constexpr int TOO_MANY_AREAS_MS = 2000;

}  // namespace

void read_area_table(TovaskState& state) {
  Console& console = state.console;
  show_title_rows(state.ui);
  console.set_colors(colour::White, colour::Black);
  console.write_char(CP437_SMALL_SQUARE);
  console.write(" Reading FILES.QX");
  console.line_feed();
  state.areas.clear();
  bool too_many = false;
  AreaProgress progress(console);
  const auto opened = [&](uint64_t) { progress.opened(); };
  const auto each = [&](const AreaRead& read) {
    // Unused records are passed over without taking a place in the table, so each area is added
    // with its own number from the file.
    if (read.record.is_unused()) return true;
    // Tested after the unused check, so a full table followed only by unused records brings no
    // message.
    if (state.areas.area_count == MAX_AREAS) {
      too_many = true;
      return false;
    }
    progress.show(read);
    state.areas.add(read.record, AreaNumber{read.area});
    return true;
  };
  read_area_records(state.bbs.files(), state.bbs.system_file(AREA_FILE_NAME), each, opened);
  if (too_many) {
    console.goto_xy(1, console.where_y() + 1);
    console.write("Only the first " + std::to_string(MAX_AREAS) + " areas are shown");
    console.delay(TOO_MANY_AREAS_MS);
  }
}

}  // namespace qx::tovask
