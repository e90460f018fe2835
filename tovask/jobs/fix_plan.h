// The plan of /FIX, made from the findings of the check: each finding with its
// one sound repair (check_report.h) is a line of the plan; every other problem
// is left to the sysop, and said so.
//
// The repairs run in this order: tovask's journal is finished first (a job
// half done comes before anything else, as at every start), then the pack
// working files no journal names go, then each area's database is repaired
// (fix_repairs.h). A journal that the start would refuse (damaged,
// or stale: it does not match the base) blocks every repair that writes a
// database, since the rewrite would put its own journal in that one's place.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tovask/check/check_report.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

struct PlannedRepair {
  const Finding* finding = nullptr;
  std::string action;  // "mark the record M", "add 2 empty records" ...
};

// The repairs of one area's database, as plan lines (0-based).
struct AreaRepairs {
  std::vector<size_t> marks;  // records to mark M
  std::optional<size_t> fill;  // the IDX file to make whole
};

struct FixPlan {
  std::vector<PlannedRepair> lines;          // in the order they are made
  bool finish_journal = false;               // lines that finish the journal come first
  std::vector<size_t> work_files;            // lines of working files to remove
  std::map<AreaNumber, AreaRepairs> areas;   // the rest, by area
  std::vector<std::string> left;             // problems left, each "finding line: why"
  uint64_t notes = 0;                        // notes without a repair
};

// Reads the journal (no write) to tell whether it would be refused.
FixPlan plan_fix(BbsFiles& bbs, const CheckReport& report);

}  // namespace qx::tovask
