// A deleted area's database files are set aside under .DEL names at once, and
// only this run's are given their names back when the operator leaves without
// saving.
#pragma once

#include <vector>

#include "pallidor/pallidor_state.h"
#include "platform/console/console.h"
#include "platform/files/file_system.h"

namespace qx::pallidor {

// Called when the deletion of the area with this old number is confirmed. The
// journal names the files set aside before the first of them is renamed. False
// when a file of the area could not be set aside: the deletion is then not
// carried out, and every file is back under its number.
bool rename_to_del(Console& console, PallidorState& state, FileSystem& files, AreaNumber number);

// Renames the .DEL files of these deletions back; a name that is taken by now
// keeps its .DEL file, and the operator is told. The renames are flushed
// before the caller removes the journal. Returns the number of files renamed
// back.
int restore_deleted_files(Console& console, FileSystem& files, const std::string& file_base_path,
                          const std::vector<Deletion>& deletions);

}  // namespace qx::pallidor
