// Start-up reading of Files.QX into area_rows, with the running record number.
// Only areas 1 to 1000 have a row; records behind them are not read at all, so
// they are never shown, tagged or written.
#include "common/area_file.h"
#include "merrith/screens.h"
#include "platform/run_time_error.h"

namespace qx::merrith {

namespace {

constexpr uint8_t SMALL_SQUARE = 254;

AreaTagRow row_of(const AreaRecord& record, AreaNumber area) {
  AreaTagRow row;
  row.name = record.name();
  row.area_number = static_cast<uint16_t>(area.value);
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
  console.set_colors(15, 0);
  console.write_char(SMALL_SQUARE);
  console.write(" Reading FILES.QX");
  console.line_feed();

  DosFile file = open_area_file(state.files, AREA_FILE_NAME);
  AreaRecord record;
  for (AreaNumber area = FIRST_AREA; area <= LAST_AREA && read_next_area_record(file, record);
       ++area.value) {
    console.write("\r");
    console.write_number(area.value);
    console.present();
    state.area_rows[area] = row_of(record, area);
  }
  check(file.close(), "close " + std::string(AREA_FILE_NAME));
}

}  // namespace qx::merrith
