#include "tovask/moves/held_rows.h"

#include <algorithm>

#include "tovask/tag_totals.h"

namespace qx::tovask {
namespace {

// The rows are those of the list last loaded; a move empties loaded_area as it
// passes the rows, but what it leaves still belongs to the source area.
AreaNumber held_rows_area(const TovaskState& state) {
  return state.loaded_area != AreaNumber::none ? state.loaded_area : state.source_area;
}

}  // namespace

void carry_held_rows_over(TovaskState& state, AreaNumber packed, const Renumbering& renumbering) {
  if (packed == AreaNumber::none || held_rows_area(state) != packed) return;
  auto& table = state.file_table;
  size_t next = 1;
  int gone = 0;
  for (size_t row = 1; row < table.size(); ++row) {
    FileEntry entry = table[row];
    if (!entry.empty()) {
      const std::optional<RecordNumber> number = renumbering.new_number(entry.hdr_record);
      if (!number) {
        ++gone;
        state.files_loaded_size -= entry.file_size;
        continue;
      }
      entry.hdr_record = *number;
    }
    table[next++] = entry;
  }
  std::fill(table.begin() + static_cast<std::ptrdiff_t>(next), table.end(), FileEntry{});
  if (gone == 0) return;
  state.files_loaded -= gone;
  compute_tag_totals(state);
}

}  // namespace qx::tovask
