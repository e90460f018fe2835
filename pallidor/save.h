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

// Called when the save question is answered with yes.
void save_area_list(Console& console, PallidorState& state, FileSystem& files);

// Runs the journal's save on from its phase to the end, the journal's removal
// included. A failure is a run-time stop (RunTimeError); journal.phase then
// tells how far the save came. Once FILES.QX is published, a database file
// that still cannot take its new number keeps the journal: its failure is
// returned, for the next start to finish.
std::optional<RunTimeError> carry_out_save(Console& console, FileSystem& files,
                                           const std::string& file_base_path, Journal& journal);

// Puts back what a save that had not reached its publishing phase did: the
// moved files under their old numbers, Files.NEW gone, the deletions renamed
// back, the journal removed.
void undo_save(Console& console, FileSystem& files, const std::string& file_base_path,
               const Journal& journal);

}  // namespace qx::pallidor
