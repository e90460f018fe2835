// The rows of file_table name their records by number, and a pack of their
// area numbers the records afresh: the list follows, so tags and individual
// areas stay on the same files across a pack.
#pragma once

#include "tovask/moves/renumbering.h"
#include "tovask/tables/bbs_files.h"
#include "tovask/tables/file_table.h"

namespace qx::tovask {

// After a pack of the held list's area, the list holds exactly the records the
// pack left, in their order, read afresh from the packed HDR file, each row on
// its record's new number with the tag and individual area its row had. A
// record whose row a move passed before it was aborted comes back untagged; a
// row whose record the pack dropped (it was marked deleted) is gone. The rows
// belong to `source_area` once a move has emptied loaded_area; a list that a
// move emptied whole holds nothing and stays empty.
void carry_held_rows_over(BbsFiles& bbs, FileList& list, AreaNumber source_area,
                          AreaNumber packed, const Renumbering& renumbering);

}  // namespace qx::tovask
