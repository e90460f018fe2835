/*
 * Checks the file base, turns the findings into a numbered plan, and carries the plan out once it
 * is confirmed. The same line numbers run through the printed plan and the done or failed reports,
 * so the operator can match them. Repairs go in a fixed order: the interrupted job's journal, then
 * leftover work files, then area rewrites. A FixTally passed through these steps collects the
 * outcome, and the closing summary and the exit code are worked out from it.
 */
#include "tovask/scripted/fix_command.h"

#include <string>

#include "common/bbs_file_names.h"
#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"
#include "tovask/check/check.h"
#include "tovask/moves/pack.h"
#include "tovask/moves/recovery.h"
#include "tovask/number_text.h"
#include "tovask/scripted/fix_plan.h"

namespace qx::tovask {
namespace {

void print_plan(const FixPlan& plan, std::ostream& out) {
  if (!plan.lines.empty()) out << "Plan, " << counted(plan.lines.size(), "repair") << ":\n";
  for (size_t i = 0; i < plan.lines.size(); ++i) {
    // Lines are counted from 1 here and in report_lines, while the plan's own indexes start at 0.
    out << "  " << i + 1 << ". " << finding_line(*plan.lines[i].finding) << ": "
        << plan.lines[i].action << '\n';
  }
  if (!plan.left.empty()) out << "Left to the sysop, " << counted(plan.left.size(), "problem") << ":\n";
  for (const std::string& line : plan.left) out << "  " << line << '\n';
  if (plan.notes > 0) {
    out << counted(plan.notes, "note") << ": tovask /CHECK lists " << (plan.notes == 1 ? "it" : "them")
        << '\n';
  }
}

bool confirmed(PlainStreams& streams, size_t repairs) {
  streams.out << "Make " << (repairs == 1 ? "this repair" : "these " + std::to_string(repairs) + " repairs")
              << "? [y/N] " << std::flush;
  std::string answer;
  // End of input counts as an empty answer, and so as no.
  if (!std::getline(streams.in, answer)) answer.clear();
  // Piped input is not echoed by a terminal, so the answer is written out to keep the output
  // readable.
  if (!streams.in_is_terminal) streams.out << answer << '\n';
  return !answer.empty() && (answer.front() == 'y' || answer.front() == 'Y');
}

struct FixTally {
  uint64_t made = 0;
  uint64_t failed = 0;
};

// One action can settle several plan lines, so they share its outcome: an empty failure text means
// done, any other text is printed as the reason for each of them.
void report_lines(PlainStreams& streams, const std::vector<size_t>& lines, const std::string& failure,
                  FixTally& tally) {
  for (size_t line : lines) {
    if (failure.empty()) {
      streams.out << "done " << line + 1 << '\n';
      tally.made += 1;
    } else {
      streams.out << "failed " << line + 1 << ": " << failure << '\n';
      tally.failed += 1;
    }
  }
}

// The journal's lines: finished, or refused as the start would refuse it.
// False when the journal stays, and nothing else may be written.
bool finish_journal(JobContext& job, const FixPlan& plan, FixTally& tally) {
  std::vector<size_t> lines;
  for (size_t i = 0; i < plan.lines.size(); ++i) {
    if (plan.lines[i].finding->repair->kind == RepairKind::finish_journal) lines.push_back(i);
  }
  const JobRecovery recovery = finish_interrupted_job(job.bbs);
  if (recovery.outcome == JobRecovery::refused) {
    report_lines(job.streams, lines, recovery.line, tally);
    return false;
  }
  if (recovery.outcome == JobRecovery::finished) job.streams.out << recovery.line << ".\n";
  report_lines(job.streams, lines, "", tally);
  return true;
}

void remove_work_file(JobContext& job, const FixPlan& plan, size_t line, FixTally& tally) {
  const std::string& path = plan.lines[line].finding->file;
  // Three outcomes: an erased file has its directory flushed, a file already missing counts as
  // done if the plan also finished a journal, and anything else becomes a failure with the DOS
  // error number.
  const DosCode removed = job.bbs.files().remove(path);
  // Gone already: finishing the journal published or removed it.
  const bool gone = removed == DOS_FILE_NOT_FOUND && plan.finish_journal;
  std::string failure;
  if (removed == DOS_OK) {
    flush_directory_that_held(job.bbs.files(), path);
  } else if (!gone) {
    failure = "error " + std::to_string(removed) + " at erase " + path;
  }
  report_lines(job.streams, {line}, failure, tally);
}

// The area is rewritten once for all its repairs. Deleted records are kept, as this is a repair
// and not a pack. A busy area or a run-time error fails the lines of this area only, and
// make_repairs goes on to the next one.
void rewrite_area(JobContext& job, AreaNumber area, const AreaRepairs& repairs, FixTally& tally) {
  PackWatcher quiet;
  std::string failure;
  try {
    const PackResult rewritten = pack_database(job.bbs, area, quiet,
                                               {.drop_deleted = false,
                                                .mark_missing = repairs.mark_missing,
                                                .fill_idx = repairs.fill_idx});
    if (rewritten.busy) failure = busy_area_text(area);
  } catch (const RunTimeError& stop) {
    // The rewrite's journal is finished at once: the working files go, or
    // the rewrite that was publishing is published.
    const JobRecovery recovery = finish_interrupted_job(job.bbs);
    failure = run_time_error_line(stop);
    if (recovery.outcome != JobRecovery::none) failure += "; " + recovery.line;
  }
  report_lines(job.streams, repairs.lines, failure, tally);
}

FixTally make_repairs(JobContext& job, const FixPlan& plan) {
  const auto pictures = job.bbs.files().hold_directory_pictures();
  FixTally tally;
  // A refused journal ends the repairs here, before any work file is erased or area rewritten.
  if (plan.finish_journal && !finish_journal(job, plan, tally)) return tally;
  for (size_t line : plan.work_files) remove_work_file(job, plan, line, tally);
  for (const auto& [area, repairs] : plan.areas) rewrite_area(job, area, repairs, tally);
  return tally;
}

}  // namespace

int run_fix_command(JobContext& job, const ScriptedCommand& command) {
  // A dry run writes nothing, so it does without the job lock. Otherwise the lock is taken before
  // the check, so that the plan is made under it.
  if (!command.dry_run) {
    if (const std::optional<int> refused = take_job_lock(job)) return *refused;
  }
  const CheckReport report =
      check_file_base(job.bbs.files(), job.bbs.system_path, job.bbs.db.file_base_path);
  const FixPlan plan = plan_fix(job.bbs, report);
  std::ostream& out = job.streams.out;
  print_plan(plan, out);
  // Problems left to the sysop keep the ending at partly done even when each planned repair
  // succeeds.
  const int ending = plan.left.empty() ? JOB_DONE : JOB_PARTLY_DONE;
  if (plan.lines.empty()) {
    out << "Nothing to repair.\n";
    return ending;
  }
  if (command.dry_run) {
    out << "Dry run: nothing was changed.\n";
    return ending;
  }
  if (!command.yes && !confirmed(job.streams, plan.lines.size())) {
    out << "Nothing was changed.\n";
    return JOB_PARTLY_DONE;
  }
  const FixTally tally = make_repairs(job, plan);
  // Lines that were never reported, as after a refused journal: 5 planned, 0 made and 1 failed
  // leaves 4 not tried. The subtraction is unsigned, so a plan line must not be reported twice.
  const uint64_t not_tried = plan.lines.size() - tally.made - tally.failed;
  out << counted(tally.made, "repair") << " made, " << tally.failed << " failed, ";
  if (not_tried > 0) out << not_tried << " not tried, ";
  out << counted(plan.left.size(), "problem") << " left to the sysop\n";
  return tally.made == plan.lines.size() ? ending : JOB_PARTLY_DONE;
}

}  // namespace qx::tovask
