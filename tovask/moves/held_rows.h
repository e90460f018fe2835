// The rows of file_table name their records by number, and a pack of their
// area numbers the records afresh: the rows follow, so tags and individual
// areas stay on the same files across a pack.
#pragma once

#include "tovask/moves/renumbering.h"
#include "tovask/tovask_state.h"

namespace qx::tovask {

// Each row of the packed area takes its record's new number. A row whose
// record the pack dropped (it was marked deleted) leaves the table, the rows
// below it moving up, and the totals are counted again.
void carry_held_rows_over(TovaskState& state, AreaNumber packed, const Renumbering& renumbering);

}  // namespace qx::tovask
