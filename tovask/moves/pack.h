// Packing an area's file database: its HDR and IDX files written anew without
// the records marked deleted.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "common/numbers.h"
#include "tovask/tables/bbs_files.h"
#include "tovask/moves/renumbering.h"

namespace qx::tovask {

// What a pack tells whoever watches it; nothing unless overridden.
class PackWatcher {
 public:
  virtual ~PackWatcher() = default;
  // The journal is written and the working files created.
  virtual void started(AreaNumber /*area*/) {}
  // "n%" of the records passed, each time the text changes.
  virtual void percent(const std::string& /*text*/) {}
};

// What a rewrite of the database changes besides dropping deleted records:
// /FIX makes an IDX file whole the same way as a pack, through working files
// published as a pair under the same journal, so a crash leaves the old pair
// or the new.
struct PackEdits {
  bool drop_deleted = true;
  // An IDX file shorter than its HDR file is made whole with empty records
  // (41 zero bytes, as an erased one); without it a short IDX is a stop.
  bool fill_idx = false;
};

// Returns which records were dropped, so rows that name records by number can
// follow. A damaged file or a failed step is a run-time stop.
Renumbering pack_database(BbsFiles& bbs, AreaNumber area, PackWatcher& watcher,
                          const PackEdits& edits = {});

// Packs several areas (all different, in the same database directories) as
// one job: a crash leaves all of them as they were, or publishes all. Their
// working files are on disk together, so a batch is as large as the room the
// caller allows. Returns the dropped records of each area, in order.
std::vector<Renumbering> pack_databases(BbsFiles& bbs, std::span<const AreaNumber> areas,
                                        PackWatcher& watcher);

}  // namespace qx::tovask
