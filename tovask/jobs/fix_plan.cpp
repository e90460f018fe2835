/*
 * Sorts the check's findings into repairs to make, problems left to the sysop and a count of
 * notes. The journal is looked at first, because a refused one turns every repair into a problem
 * left. The repairs kept are then put in running order and become plan lines, and the other
 * members refer to those lines by index. The lines point at the findings rather than copy them, so
 * the findings must outlive the plan.
 */
#include "tovask/jobs/fix_plan.h"

#include <algorithm>

#include "tovask/moves/recovery.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

std::string action_of(const Finding& finding, bool after_journal, const JournalDecision& journal) {
  switch (finding.repair->kind) {
    case RepairKind::finish_journal:
      if (finding.kind == FindingKind::note) return "remove it";
      return journal.action == JournalDecision::undo ? "undo it as the next start would"
                                                     : "finish it as the next start would";
    case RepairKind::remove_work_file:
      return after_journal ? "remove it, unless finishing the journal deals with it"
                           : "remove it; the file it was made from is there";
    case RepairKind::mark_missing:
      return "mark the record M";
    case RepairKind::fill_idx:
      return "add " + counted(finding.repair->empty_records, "empty record");
  }
  return {};
}

}  // namespace

FixPlan plan_fix(BbsFiles& bbs, const CheckReport& report) {
  FixPlan plan;
  // The journal's finding has no repair when a start refuses the journal, and
  // no other repair is made before it is dealt with.
  const JournalDecision journal = decide_on_journal(bbs);
  const bool blocked = journal.action == JournalDecision::refuse;
  std::vector<const Finding*> repairs;
  for (const Finding* finding : ordered_findings(report)) {
    if (finding->repair && !blocked) {
      repairs.push_back(finding);
    } else if (finding->repair) {
      plan.left.push_back(finding_line(*finding) + ": waits until tovask's journal is dealt with");
    } else if (finding->kind == FindingKind::note) {
      plan.notes += 1;
    } else {
      plan.left.push_back(finding_line(*finding));
    }
  }
  // The journal first, then the working files, then the areas' rewrites in
  // area order.
  const auto rank = [](const Finding* finding) {
    // The clamp gives an area's marks and its fill one rank, so both stay in the report's order.
    // It relies on the order in which RepairKind declares its values.
    return std::min(static_cast<int>(finding->repair->kind),
                    static_cast<int>(RepairKind::mark_missing));
  };
  std::stable_sort(repairs.begin(), repairs.end(),
                   [&](const Finding* a, const Finding* b) { return rank(a) < rank(b); });
  for (const Finding* finding : repairs) {
    const size_t line = plan.lines.size();
    // The wording comes before the switch sets finish_journal: the journal sorts first, so only
    // the lines after it see true.
    plan.lines.push_back({finding, action_of(*finding, plan.finish_journal, journal)});
    switch (finding->repair->kind) {
      case RepairKind::finish_journal:
        plan.finish_journal = true;
        break;
      case RepairKind::remove_work_file:
        plan.work_files.push_back(line);
        break;
      case RepairKind::mark_missing:
      case RepairKind::fill_idx: {
        AreaRepairs& area = plan.areas[AreaNumber{finding->area}];
        if (finding->repair->kind == RepairKind::fill_idx) {
          area.fill = line;
        } else {
          area.marks.push_back(line);
        }
        break;
      }
    }
  }
  return plan;
}

}  // namespace qx::tovask
