// The repairs /FIX makes in one area's database, each only after a look again
// at what it mends. The BBS works on between the check and the repair (and
// the sysop may take his time to confirm): a record's file may have landed
// meanwhile, an IDX file may have got its records. A repair whose finding is
// gone at that look is left alone.
//
// Marking a record M writes its flags byte and nothing else, under a lock on
// the record, so a download count a node writes meanwhile survives and an
// upload appended meanwhile is not touched; the byte is whole by itself, so a
// crash leaves each record marked or not, and the next /FIX marks the rest.
// Making an IDX file whole is a rewrite under the pack's journal (pack.h), so
// a crash leaves the old pair or the new.
#pragma once

#include <string>
#include <vector>

#include "tovask/jobs/fix_plan.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

enum class RepairOutcome { made, gone, failed };

struct RepairResult {
  size_t line = 0;  // of the plan, 0-based
  RepairOutcome outcome = RepairOutcome::made;
  std::string failure;  // why it failed: "error 5 at write C:\QX\FDB\HDR\FDB1.HDR"
};

// The marks first, then the fill, which rewrites the records as marked.
std::vector<RepairResult> repair_area(BbsFiles& bbs, const FixPlan& plan, AreaNumber area,
                                      const AreaRepairs& repairs);

}  // namespace qx::tovask
