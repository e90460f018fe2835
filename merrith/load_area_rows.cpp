// Start-up reading of Files.QX into area_rows, with the running record number.
// Only areas 1 to 1000 have a row; records behind them are not read at all, so
// they are never shown, tagged or written.
#include "merrith/load_area_rows.h"

#include "common/area_reading.h"
#include "merrith/banner.h"
#include "platform/console/colours.h"
#include "platform/console/cp437.h"

namespace qx::merrith {

namespace {


AreaTagRow row_of(const AreaRecord& record) {
  AreaTagRow row;
  row.name = record.name();
  row.group_number = record.group_number();
  for (int which = 1; which <= 3; ++which) {
    row.alt_groups[static_cast<size_t>(which - 1)] = record.alt_group(which);
  }
  return row;
}

}  // namespace

void load_area_rows(MerrithState& state) {
  Console& console = state.console;
  show_banner(console);
  state.area_rows.clear();
  console.set_colors(colour::White, colour::Black);
  console.write_char(CP437_SMALL_SQUARE);
  console.write(" Reading FILES.QX");
  console.line_feed();

  read_area_records(state.files, AREA_FILE_NAME, [&](const AreaRead& read) {
    const AreaNumber area{read.area};
    console.write("\r");
    console.write_number(value_of(area));
    console.present();
    state.area_rows[area] = row_of(read.record);
    // The last area's record is the last one read.
    return area < LAST_AREA;
  });
}

}  // namespace qx::merrith
