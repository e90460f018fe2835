// The area table: every named area of FILES.QX, in FILES.QX order, as read once
// at start (area_loading.h).
//
// An AreaNumber is an area's place in FILES.QX (also the number in its
// database file names); a row is a 1-based place in this table.
#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string>

#include "common/area_record.h"
#include "common/numbers.h"
#include "tovask/tables/area_drive.h"

namespace qx::tovask {

inline constexpr size_t AREA_NAME_CAPACITY = 30;

// One named area of FILES.QX.
struct AreaEntry {
  std::string area_name;  // the first 30 characters of the record's name
  AreaNumber area_number = AreaNumber::none;
  bool area_mark = false;
  char drive_letter = '?';  // drive_letter_of the record's file_path
  bool cd_rom = false;

  bool filled() const { return !area_name.empty(); }
  int drive() const { return drive_number(drive_letter); }
  bool on_table_drive() const { return tovask::on_table_drive(drive_letter); }
};

struct AreaTable {
  // Rows 1 to area_count are filled; row 0 is never used.
  std::array<AreaEntry, MAX_AREAS + 1> area_table{};
  int area_count = 0;
  std::bitset<LAST_TABLE_DRIVE + 1> drives_in_use;

  AreaEntry& row(int n) { return area_table.at(static_cast<size_t>(n)); }
  const AreaEntry& row(int n) const { return area_table.at(static_cast<size_t>(n)); }
  // The first filled row whose area_number is `area`; none when no row has it.
  // (Every row number, MAX_AREAS too, may be a filled row.)
  std::optional<int> find_area_row(AreaNumber area) const;
  // Row area_count + 1 from the record; false when the table is full.
  bool add(const AreaRecord& record, AreaNumber area);
  // Empty again, as a new table, without making one: a new table is 40 KB.
  void clear();
};

}  // namespace qx::tovask
