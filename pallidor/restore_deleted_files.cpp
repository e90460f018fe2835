// Giving this run's deleted areas their database files back, kind by kind (IDX,
// HDR, TXT). Each rename may already have been done by a run that crashed.
#include <algorithm>

#include "pallidor/database_files.h"
#include "pallidor/deletions.h"
#include "platform/files/run_time_error.h"

namespace qx::pallidor {

int restore_deleted_files(Console& console, FileSystem& files, const std::string& file_base_path,
                          const std::vector<Deletion>& deletions) {
  int restored = 0;
  for (DatabaseKind kind : SAVE_ORDER) {
    for (const Deletion& deletion : deletions) {
      if (std::ranges::find(deletion.kinds, kind) == deletion.kinds.end()) continue;
      const int k = value_of(deletion.number);
      const std::string from = deleted_file_name(file_base_path, kind, AreaNumber{k});
      const std::string to = database_file_name(file_base_path, kind, AreaNumber{k});
      const RenameStep step = rename_again(files, from, to);
      if (step.outcome == RenameOutcome::renamed) ++restored;
      if (step.outcome == RenameOutcome::target_taken) {
        console.write(kind_literal(kind) + std::to_string(k) + std::string(DELETED_EXTENSION) +
                      " Kept: " + database_entry_name(k, kind_extension(kind)) + " Exists");
        console.line_feed();
      }
      // A .DEL file that is gone while its name is free has nothing to give back.
      if (step.outcome == RenameOutcome::failed) throw RunTimeError{step.code, "rename " + from};
    }
  }
  flush_database_directories(files, file_base_path);
  return restored;
}

}  // namespace qx::pallidor
