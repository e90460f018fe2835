/*
 * Fills the area table one row at a time and finds areas by a linear scan. Rows stay contiguous
 * from 1, which both the scan and the clearing rely on.
 */
#include "tovask/tables/area_table.h"

namespace qx::tovask {

std::optional<int> AreaTable::find_area_row(AreaNumber area) const {
  for (int n = 1; n <= area_count; ++n) {
    if (row(n).area_number == area) return n;
  }
  return std::nullopt;
}

bool AreaTable::add(const AreaRecord& record, AreaNumber area) {
  if (area_count == MAX_AREAS) return false;
  // The count goes up before the row is taken, so the first record lands in row 1.
  AreaEntry& entry = row(++area_count);
  entry.area_name.assign(record.name_view().substr(0, AREA_NAME_CAPACITY));
  entry.area_number = area;
  entry.cd_rom = (record.attributes() & AREA_ON_CDROM) != 0;
  entry.drive_letter = drive_letter_of_first(record.drive_letter());
  if (entry.on_table_drive()) drives_in_use.set(static_cast<size_t>(entry.drive()));
  return true;
}

void AreaTable::clear() {
  // Rows past area_count were never filled.
  for (int n = 1; n <= area_count; ++n) row(n) = AreaEntry{};
  area_count = 0;
  drives_in_use.reset();
}

}  // namespace qx::tovask
