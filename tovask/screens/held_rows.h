// The rows of file_table name their records by number, and a pack of their
// area numbers the records afresh: the rows follow, so tags and individual
// areas stay on the same files across a pack.
#pragma once

#include "tovask/tables/file_table.h"
#include "tovask/moves/renumbering.h"

namespace qx::tovask {

// Each row of the packed area takes its record's new number. A row whose
// record the pack dropped (it was marked deleted) leaves the table, the rows
// below it moving up, and the totals count every row again. The rows belong to
// `source_area` once a move has emptied loaded_area.
void carry_held_rows_over(FileList& list, AreaNumber source_area, AreaNumber packed,
                          const Renumbering& renumbering);

}  // namespace qx::tovask
