#include "tovask/screens/held_rows.h"

#include <map>

#include "tovask/screens/file_loading.h"

namespace qx::tovask {
namespace {

// What the operator chose for a file.
struct Choice {
  bool tagged = false;
  AreaNumber move_to_area = AreaNumber::none;
};

}  // namespace

void carry_held_rows_over(BbsFiles& bbs, FileList& list, AreaNumber source_area,
                          AreaNumber packed, const Renumbering& renumbering) {
  // A move empties loaded_area as it passes the rows, but what it leaves
  // still belongs to the source area.
  const AreaNumber held = list.loaded_area != AreaNumber::none ? list.loaded_area : source_area;
  if (packed == AreaNumber::none || held != packed || list.files_loaded() == 0) return;
  std::map<RecordNumber, Choice> choices;
  bool gone = false;
  for (const FileEntry& entry : list.file_table) {
    if (entry.empty()) continue;
    const std::optional<RecordNumber> number = renumbering.new_number(entry.hdr_record);
    if (!number) {
      gone = true;
      continue;
    }
    choices[*number] = {entry.tagged, entry.move_to_area};
  }
  // Dropped rows make the totals count every row again.
  const bool counted = list.individual_areas_counted || gone;
  // The rows a move emptied before it was aborted named files that stayed:
  // only the packed file still tells what they were. An HDR file gone since
  // the pack leaves an empty list, as a load would, so nothing stays tagged.
  (void)read_file_rows(bbs, packed, list, [](const std::string&) {});
  for (FileEntry& entry : list.file_table) {
    if (entry.empty()) continue;
    if (const auto choice = choices.find(entry.hdr_record); choice != choices.end()) {
      entry.tagged = choice->second.tagged;
      entry.move_to_area = choice->second.move_to_area;
    }
  }
  list.individual_areas_counted = counted;
}

}  // namespace qx::tovask
