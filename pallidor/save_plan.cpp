// The plan of a save, taken before anything is renamed: the old number at every
// position that is written, and the areas whose files change number. Each
// database directory is read once.
#include <algorithm>
#include <array>
#include <set>

#include "pallidor/database_files.h"
#include "pallidor/later_edits.h"
#include "pallidor/save.h"
#include "pallidor/slot_list.h"

namespace qx::pallidor {

SavePlan plan_save(FileSystem& files, const PallidorState& state) {
  SavePlan plan;
  Journal& journal = plan.journal;
  journal.phase = JournalPhase::moving;
  journal.area_records = state.area_records;
  journal.deletions = state.deletions;
  const int last = last_used_position(state);
  for (int position = 1; position <= last; ++position) {
    journal.order.push_back(state.area_slots[position].old_number);
  }

  std::array<std::set<std::string>, 3> present;  // by SAVE_ORDER: IDX, HDR, TXT
  for (size_t i = 0; i < present.size(); ++i) {
    present[i] = found_names(files, kind_directory(state.file_base_path, SAVE_ORDER[i]) + "FDB*.*");
  }
  plan.renumbering = !present[0].empty();
  if (!plan.renumbering) return plan;

  for (int position = 1; position <= last; ++position) {
    const int k = value_of(journal.order[position - 1]);
    if (k == 0 || k == position || !present[0].contains(database_entry_name(k, ".IDX"))) continue;
    AreaMove move{journal.order[position - 1], position, {}};
    for (size_t i = 0; i < present.size(); ++i) {
      if (present[i].contains(database_entry_name(k, kind_extension(SAVE_ORDER[i])))) {
        move.kinds.push_back(SAVE_ORDER[i]);
      }
    }
    journal.moves.push_back(std::move(move));
  }
  return plan;
}

bool changes_nothing(const SavePlan& plan) {
  const Journal& journal = plan.journal;
  if (!journal.deletions.empty() || new_area_records(journal) != journal.area_records) return false;
  for (size_t i = 0; i < journal.order.size(); ++i) {
    if (value_of(journal.order[i]) != static_cast<int>(i) + 1) return false;
  }
  return true;
}

}  // namespace qx::pallidor
