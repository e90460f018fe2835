// Saving the edited list: the plan (which areas' files change number), the save
// itself, and the passes that carry a save out from any phase of its journal.
#pragma once

#include <optional>
#include <string>

#include "pallidor/journal.h"
#include "pallidor/pallidor_state.h"
#include "platform/console/console.h"
#include "platform/files/file_system.h"
#include "platform/files/run_time_error.h"

namespace qx::pallidor {

struct SavePlan {
  Journal journal;  // phase moving
  bool renumbering = false;
};

// renumbering is set when the IDX directory holds any FDB*.* file; then every
// named or unused position whose old number differs from it and whose IDX file
// exists moves, with those of its three files that exist.
SavePlan plan_save(FileSystem& files, const PallidorState& state);

// Whether the plan's FILES.QX would be the present one byte for byte: no
// deletion, every area at its own number, no record dropped. Such a save
// changes no file, so Files.Old keeps the list of the last real change.
bool changes_nothing(const SavePlan& plan);

// Called when the save question is answered with yes.
void save_area_list(Console& console, PallidorState& state, FileSystem& files);

struct SaveOutcome {
  // FILES.QX no longer had the journal's number of records before the
  // publishing phase (another program added or removed areas): the save was
  // undone, and nothing is changed.
  bool area_list_changed = false;
  // Once FILES.QX is published, a database file that still cannot take its
  // new number keeps the journal: its failure, for the next start to finish.
  std::optional<RunTimeError> rename_failed;
};

// Runs the journal's save on from its phase to the end, the journal's removal
// included. A failure is a run-time stop (RunTimeError); journal.phase then
// tells how far the save came.
SaveOutcome carry_out_save(Console& console, FileSystem& files, const std::string& file_base_path,
                           Journal& journal);

// The lines that say a save was undone because FILES.QX changed its number of
// records.
void say_area_list_changed(Console& console);

// Puts back what a save that had not reached its publishing phase did: the
// moved files under their old numbers, Files.NEW gone, the deletions renamed
// back, the journal removed.
void undo_save(Console& console, FileSystem& files, const std::string& file_base_path,
               const Journal& journal);

}  // namespace qx::pallidor
