#include "tovask/screens/held_rows.h"

#include <algorithm>

namespace qx::tovask {

void carry_held_rows_over(FileList& list, AreaNumber source_area, AreaNumber packed,
                          const Renumbering& renumbering) {
  // A move empties loaded_area as it passes the rows, but what it leaves
  // still belongs to the source area.
  const AreaNumber held = list.loaded_area != AreaNumber::none ? list.loaded_area : source_area;
  if (packed == AreaNumber::none || held != packed) return;
  auto& table = list.file_table;
  size_t next = 1;
  int gone = 0;
  for (size_t row = 1; row < table.size(); ++row) {
    FileEntry entry = table[row];
    if (!entry.empty()) {
      const std::optional<RecordNumber> number = renumbering.new_number(entry.hdr_record);
      if (!number) {
        ++gone;
        continue;
      }
      entry.hdr_record = *number;
    }
    table[next++] = entry;
  }
  std::fill(table.begin() + static_cast<std::ptrdiff_t>(next), table.end(), FileEntry{});
  if (gone > 0) list.individual_areas_counted = true;
}

}  // namespace qx::tovask
