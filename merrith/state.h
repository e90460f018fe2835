// The program's one state struct: the table of area rows the tag list shows, the
// tag list's window, and the archive-type choices read from CONFIG.QX. Area numbers
// (1 to 1000, the record's place in FILES.QX) have their own type so they are
// never mixed up with list lines or other counters.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>

#include "common/area_record.h"
#include "common/numbers.h"
#include "merrith/archive_type_choices.h"
#include "platform/console/console.h"
#include "platform/console/list_window.h"
#include "platform/files/file_system.h"

namespace qx::merrith {

inline constexpr AreaNumber FIRST_AREA{1};
inline constexpr AreaNumber LAST_AREA{MAX_AREAS};

// What the tag list needs of one area; the record itself stays in the file.
struct AreaTagRow {
  std::string name;  // empty: unused area, or beyond the last record
  bool tagged = false;
  uint16_t group_number = 0;
  std::array<uint16_t, 3> alt_groups{};

  bool in_use() const { return !name.empty(); }
};

// Rows of areas 1 to 1000, reached by area number only.
class AreaRows {
 public:
  AreaTagRow& operator[](AreaNumber area) {
    return rows_.at(static_cast<size_t>(value_of(area) - 1));
  }
  const AreaTagRow& operator[](AreaNumber area) const {
    return rows_.at(static_cast<size_t>(value_of(area) - 1));
  }
  void clear() { rows_.fill(AreaTagRow{}); }

 private:
  std::array<AreaTagRow, MAX_AREAS> rows_{};
};

struct MerrithState {
  MerrithState(Console& console_in, FileSystem& files_in) : console(console_in), files(files_in) {}

  Console& console;
  FileSystem& files;
  AreaRows area_rows;
  // The tag list: twenty lines of areas, the bar on the eleventh.
  ListWindow tag_list{.lines = 20, .bar_offset = 10, .top = 1};
  ArchiveTypeChoices archive_type_choices;

  AreaNumber bar_area() const { return AreaNumber{tag_list.bar_row()}; }
};

// Calls body(area) for each area number from 1 to 1000.
template <typename Body>
void for_each_area(Body&& body) {
  for (int n = value_of(FIRST_AREA); n <= value_of(LAST_AREA); ++n) body(AreaNumber{n});
}

}  // namespace qx::merrith
