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

// What a pack did to one area.
struct PackResult {
  // Left as it was: the BBS kept writing to it through every look, or held a
  // lock on it past the wait. Nothing of the pack is left on disk.
  bool busy = false;
  Renumbering renumbering;  // the records dropped
  uint64_t kept = 0;        // the records of the new files, as published
  // What the BBS wrote to the old files after the last look (pack_late_writes.h).
  uint64_t late_carried = 0;
  uint64_t late_not_carried = 0;
};

// "the BBS is writing to area 7: not packed, try again later"
std::string busy_area_text(AreaNumber area);
// "2 late changes of the BBS could not be carried over" (empty for none).
std::string late_writes_text(const PackResult& result);

// A damaged file or a failed step is a run-time stop.
PackResult pack_database(BbsFiles& bbs, AreaNumber area, PackWatcher& watcher,
                         const PackEdits& edits = {});

// Packs several areas (all different, in the same database directories) as
// one job under one journal, one area after the other: each area's files are
// read, caught up with and published in a window of their own, and the
// journal keeps naming the areas published, so the flush of the two
// directories after the renames is shared by all of them. A crash leaves
// every area packed or as it was. Returns each area's result, in order.
std::vector<PackResult> pack_databases(BbsFiles& bbs, std::span<const AreaNumber> areas,
                                       PackWatcher& watcher);

}  // namespace qx::tovask
