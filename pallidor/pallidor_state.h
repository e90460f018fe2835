// The whole state of one pallidor run: the list of 1000 area positions, the cut
// buffer, the window of the list screen, the deletions made in this run and the
// paths. Nothing of the program lives outside this struct.
//
// Three kinds of number meet here and are kept apart: a position (1 to 1000, an
// index into area_slots, a plain int), an old number (the AreaNumber of the area
// when FILES.QX was read: its record number in that file and the number its
// database files still carry), and the new area number a position becomes on
// saving.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/area_record.h"
#include "common/database_names.h"
#include "common/numbers.h"
#include "platform/console/list_window.h"

namespace qx::pallidor {

inline constexpr size_t SLOT_NAME_CAPACITY = 30;

struct AreaSlot {
  std::string slot_name;  // the first 30 characters of the area's name
  AreaNumber old_number = AreaNumber::none;

  bool has_name() const { return !slot_name.empty(); }
};

// The database files of one deleted area that were set aside under .DEL names.
struct Deletion {
  AreaNumber number = AreaNumber::none;
  std::vector<DatabaseKind> kinds;
};

struct PallidorState {
  std::string system_path;
  std::string file_base_path;  // ends with a backslash
  // Positions 1 to MAX_AREAS; index 0 is not used.
  std::array<AreaSlot, MAX_AREAS + 1> area_slots{};
  AreaSlot cut_buffer;
  // The list screen: twenty lines of positions, the bar on the eleventh.
  ListWindow list{.lines = 20, .bar_offset = 10, .top = 1};
  // Records of FILES.QX behind area MAX_AREAS: carried unchanged by a save.
  int extra_records = 0;
  // Every record FILES.QX had when it was read; the journal names it.
  uint64_t area_records = 0;
  std::vector<Deletion> deletions;  // confirmed in this run, in order

  int bar_index() const { return list.bar_row(); }
};

}  // namespace qx::pallidor
