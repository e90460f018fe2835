// Packing an area's file database: its HDR and IDX files written anew without
// the records marked deleted.
#pragma once

#include <string>

#include "common/numbers.h"
#include "tovask/bbs_files.h"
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

// Returns which records were dropped, so rows that name records by number can
// follow. A damaged file or a failed step is a run-time stop.
Renumbering pack_database(BbsFiles& bbs, AreaNumber area, PackWatcher& watcher);

}  // namespace qx::tovask
