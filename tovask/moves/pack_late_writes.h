// What the BBS wrote to an area's old HDR and IDX files after the pack last
// looked at them: a node that opened a file before the publishing renames
// writes into the old file, which only the pack still holds open. Once the new
// files are published, the old ones are read once more through those opens
// and what changed is carried into the new files: a record appended is
// appended, a kept record rewritten in place (a download count) gets the bytes
// that changed. What has no place in the new files (a change to a dropped
// record, a record whose deleted mark changed, a file cut short) is counted.
#pragma once

#include <cstdint>

#include "tovask/moves/pack_snapshot.h"
#include "tovask/moves/pack_working.h"

namespace qx::tovask {

struct LateWrites {
  uint64_t carried = 0;      // records appended or changed
  uint64_t not_carried = 0;  // changes that could not be
};

// `room` takes the old files as read again.
LateWrites carry_late_writes(const PackView& published, const PackEdits& edits, DosFile& old_hdr,
                             DosFile& old_idx, AreaSnapshot& room, WorkingPair& published_files);

}  // namespace qx::tovask
