/*
 * Fills the in-memory area table from FILES.QX and answers look-ups on it. The read first resets
 * the table, the drive set and the count, then a callback run on the records gives each named one
 * the next row. The row look-up trusts that count, and the free-space functions go by the entry's
 * drive, with a negative size standing for a missing one.
 */
#include "tovask/area_table.h"

#include "common/area_reading.h"
#include "platform/console/colours.h"
#include "platform/files/dos_name.h"
#include "tovask/number_text.h"
#include "tovask/title_rows.h"

namespace qx::tovask {

namespace {

constexpr uint8_t SMALL_SQUARE = 254;
constexpr int TOO_MANY_AREAS_MS = 2000;

AreaEntry entry_of(const AreaRecord& record, int area) {
  AreaEntry entry;
  entry.area_name = record.name().substr(0, AREA_NAME_CAPACITY);
  entry.area_number = AreaNumber{area};
  entry.cd_rom = (record.attributes() & AREA_ON_CDROM) != 0;
  const std::string path = record.file_path();
  const char first = path.empty() ? '?' : dos_upper(path[0]);
  // An empty path, or one that starts with anything but a letter, such as a backslash, gets '?' as
  // its drive.
  entry.drive_letter = first >= 'A' && first <= 'Z' ? first : '?';
  return entry;
}

}  // namespace

void read_area_table(TovaskState& state) {
  Console& console = state.console;
  show_title_rows(state);
  console.set_colors(colour::White, colour::Black);
  console.write_char(SMALL_SQUARE);
  console.write(" Reading FILES.QX");
  console.line_feed();
  state.area_table.fill(AreaEntry{});
  state.drives_in_use.reset();
  state.area_count = 0;
  bool too_many = false;
  const auto opened = [&](uint64_t) {
    console.set_colors(colour::Yellow, colour::Black);
    console.write("  0% Complete");
    console.set_colors(colour::White, colour::Black);
  };
  const auto each = [&](const AreaRead& read) {
    // Unnamed records take no row, so rows and area numbers can differ: with only record 2
    // unnamed, area 3 lands in row 2.
    if (read.record.name().empty()) return true;
    // Tested after the name, so a table filled exactly to MAX_AREAS gives no warning; it takes one
    // more named record.
    if (state.area_count == MAX_AREAS) {
      too_many = true;
      return false;
    }
    console.write("\r");
    console.write(percent_text(static_cast<uint64_t>(read.area), read.total));
    console.present();
    // The count goes up before it is used as the index, so row 0 stays blank.
    AreaEntry& entry = state.area_table[static_cast<size_t>(++state.area_count)];
    entry = entry_of(read.record, read.area);
    if (entry.on_table_drive()) state.drives_in_use.set(static_cast<size_t>(entry.drive()));
    return true;
  };
  read_area_records(state.files(), state.system_file(AREA_FILE_NAME), each, opened);
  if (too_many) {
    console.goto_xy(1, console.where_y() + 1);
    console.write("Only the first " + std::to_string(MAX_AREAS) + " areas are shown");
    console.delay(TOO_MANY_AREAS_MS);
  }
}

std::optional<int> find_area_row(const TovaskState& state, AreaNumber area) {
  for (int row = 1; row <= state.area_count; ++row) {
    if (state.area_table[static_cast<size_t>(row)].area_number == area) return row;
  }
  return std::nullopt;
}

int64_t area_free_space(TovaskState& state, const AreaEntry& area) {
  return area.on_table_drive() ? state.drive_free_space(area.drive()) : -1;
}

bool write_free_space(TovaskState& state, const AreaEntry& area) {
  Console& console = state.console;
  const int64_t free = area_free_space(state, area);
  // Zero is not missing: a full drive goes on to show 0 KB.
  if (free < 0) {
    console.set_colors(colour::LightRed, colour::Black);
    console.write(" Appears To Be Missing!");
    return false;
  }
  console.set_colors(colour::White, colour::Black);
  // Whole kilobytes, rounded down: 2047 bytes show as 1.
  console.write(format_thousands(free / 1024));
  console.set_colors(colour::Cyan, colour::Black);
  console.write(" KB Free    ");
  return true;
}

}  // namespace qx::tovask
