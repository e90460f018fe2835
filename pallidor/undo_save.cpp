// Undoing a save that cannot be completed. Renames are reversed in the reverse
// order of the phases: while the journal says renaming, a missing .TMP file
// means its file already took its new number, so that file goes back to .TMP
// first; then every .TMP file takes its old number again. Each step is a rename
// that never replaces, so a file that is not the save's own is never taken.
#include "pallidor/database_files.h"
#include "pallidor/deletions.h"
#include "pallidor/save.h"
#include "platform/files/run_time_error.h"

namespace qx::pallidor {
namespace {

void back_to_tmp(FileSystem& files, const std::string& base, const AreaMove& move) {
  const int k = value_of(move.from);
  for (DatabaseKind kind : move.kinds) {
    const std::string from = database_file_name(base, kind, AreaNumber{move.to_position});
    const RenameStep step =
        rename_again(files, from, renumbering_file_name(base, kind, AreaNumber{k}));
    // A taken .TMP name means this file never left it: nothing to undo.
    if (step.outcome == RenameOutcome::failed) throw RunTimeError{step.code, "rename " + from};
  }
}

void back_to_old_number(Console& console, FileSystem& files, const std::string& base,
                        const AreaMove& move) {
  const int k = value_of(move.from);
  for (DatabaseKind kind : move.kinds) {
    const std::string from = renumbering_file_name(base, kind, AreaNumber{k});
    const RenameStep step = rename_again(files, from, database_file_name(base, kind, AreaNumber{k}));
    if (step.outcome == RenameOutcome::failed) throw RunTimeError{step.code, "rename " + from};
    if (step.outcome == RenameOutcome::target_taken) {
      console.write(kind_literal(kind) + std::to_string(k) + std::string(RENUMBERING_EXTENSION) +
                    " Kept: " + database_entry_name(k, kind_extension(kind)) + " Exists");
      console.line_feed();
    }
  }
}

}  // namespace

void undo_save(Console& console, FileSystem& files, const std::string& file_base_path,
               const Journal& journal) {
  if (journal.phase == JournalPhase::renaming) {
    for (const AreaMove& move : journal.moves) back_to_tmp(files, file_base_path, move);
  }
  for (const AreaMove& move : journal.moves) {
    back_to_old_number(console, files, file_base_path, move);
  }
  erase_if_exists(files, NEW_AREA_FILE_NAME);
  restore_deleted_files(console, files, file_base_path, journal.deletions);
  remove_journal(files);
}

}  // namespace qx::pallidor
