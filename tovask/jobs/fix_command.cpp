#include "tovask/jobs/fix_command.h"

#include <string>

#include "common/bbs_file_names.h"
#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"
#include "tovask/check/check.h"
#include "tovask/jobs/fix_plan.h"
#include "tovask/jobs/fix_repairs.h"
#include "tovask/moves/pack.h"
#include "tovask/moves/recovery.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

// What is left to the sysop is also in what cron mails.
void print_plan(const FixPlan& plan, PlainStreams& streams) {
  std::ostream& out = streams.out;
  if (!plan.lines.empty()) out << "Plan, " << counted(plan.lines.size(), "repair") << ":\n";
  for (size_t i = 0; i < plan.lines.size(); ++i) {
    out << "  " << i + 1 << ". " << finding_line(*plan.lines[i].finding) << ": "
        << plan.lines[i].action << '\n';
  }
  if (!plan.left.empty()) {
    streams.problem("Left to the sysop, " + counted(plan.left.size(), "problem") + ":");
  }
  for (const std::string& line : plan.left) streams.problem("  " + line);
  if (plan.notes > 0) {
    out << counted(plan.notes, "note") << ": tovask /CHECK lists " << (plan.notes == 1 ? "it" : "them")
        << '\n';
  }
}

bool confirmed(PlainStreams& streams, size_t repairs) {
  streams.out << "Make " << (repairs == 1 ? "this repair" : "these " + std::to_string(repairs) + " repairs")
              << "? [y/N] " << std::flush;
  std::string answer;
  // End of input and an empty line both count as no, so a run without input changes nothing. Only
  // the first letter is looked at.
  if (!std::getline(streams.in, answer)) answer.clear();
  // A terminal has already shown the typed answer and its line end; input from elsewhere has not,
  // so both are written here.
  if (!streams.in_is_terminal) streams.out << answer << '\n';
  return !answer.empty() && (answer.front() == 'y' || answer.front() == 'Y');
}

// A plan line counts in at most one of these; lines in none of them were not tried.
struct FixTally {
  uint64_t made = 0;
  uint64_t failed = 0;
  uint64_t gone = 0;
};

// Gives all the listed lines the same outcome. An empty failure means done, so a caller with an
// error must pass some text.
void report_lines(PlainStreams& streams, const std::vector<size_t>& lines, const std::string& failure,
                  FixTally& tally) {
  for (size_t line : lines) {
    if (failure.empty()) {
      streams.out << "done " << line + 1 << '\n';
      tally.made += 1;
    } else {
      streams.problem("failed " + std::to_string(line + 1) + ": " + failure);
      tally.failed += 1;
    }
  }
}

// The journal's lines: finished, or refused as the start would refuse it.
// False when the journal stays, and nothing else may be written.
bool finish_journal(JobContext& job, const FixPlan& plan, FixTally& tally) {
  std::vector<size_t> lines;
  for (size_t i = 0; i < plan.lines.size(); ++i) {
    // Relies on each finding in plan.lines carrying a repair, which is read without a test.
    if (plan.lines[i].finding->repair->kind == RepairKind::finish_journal) lines.push_back(i);
  }
  const JobRecovery recovery = finish_interrupted_job(job.bbs);
  // Any outcome but refused lets the work go on and reports the lines as done.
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

// repair_area returns the plan index with each result. A line that is gone counts apart, neither
// made nor failed.
void repair(JobContext& job, const FixPlan& plan, AreaNumber area, const AreaRepairs& repairs,
            FixTally& tally) {
  for (const RepairResult& result : repair_area(job.bbs, plan, area, repairs)) {
    if (result.outcome == RepairOutcome::gone) {
      job.streams.out << "gone " << result.line + 1 << ": no longer so at a look again; left alone\n";
      tally.gone += 1;
    } else {
      report_lines(job.streams, {result.line}, result.failure, tally);
    }
  }
}

FixTally make_repairs(JobContext& job, const FixPlan& plan) {
  // Held in a named local so that it lasts through all the repairs; an unnamed result would be
  // destroyed at the end of this statement.
  const auto pictures = job.bbs.files().hold_directory_pictures();
  FixTally tally;
  // Leaving here keeps the other lines out of the tally, and run_fix_command counts them as not
  // tried.
  if (plan.finish_journal && !finish_journal(job, plan, tally)) return tally;
  for (size_t line : plan.work_files) remove_work_file(job, plan, line, tally);
  for (const auto& [area, repairs] : plan.areas) repair(job, plan, area, repairs, tally);
  return tally;
}

}  // namespace

int run_fix_command(JobContext& job, const ScriptedCommand& command) {
  if (!command.dry_run) {
    // Taken before the check, so the plan rests on what was read under the lock and the repairs
    // follow without letting go of it.
    if (const std::optional<int> refused = take_job_lock(job)) return *refused;
  }
  const CheckReport report =
      check_file_base(job.bbs);
  const FixPlan plan = plan_fix(job.bbs, report);
  std::ostream& out = job.streams.out;
  print_plan(plan, job.streams);
  // The code for a run in which every planned line works out. Problems left to the sysop make it
  // partly done even if there was nothing to repair.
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
    // Repairs were due and declined, so this is partly done even when nothing is left to the
    // sysop.
    return JOB_PARTLY_DONE;
  }
  const FixTally tally = make_repairs(job, plan);
  // With 10 lines, 6 made, 1 failed and 1 gone, 2 were not tried. The counts are unsigned, so
  // tallying a line twice could wrap the result.
  const uint64_t not_tried = plan.lines.size() - tally.made - tally.failed - tally.gone;
  out << counted(tally.made, "repair") << " made, " << tally.failed << " failed, ";
  if (tally.gone > 0) out << tally.gone << " gone meanwhile, ";
  if (not_tried > 0) out << not_tried << " not tried, ";
  out << counted(plan.left.size(), "problem") << " left to the sysop\n";
  // A line that is gone needs no repair any more and counts as settled; one failed or untried line
  // is enough for partly done.
  return tally.made + tally.gone == plan.lines.size() ? ending : JOB_PARTLY_DONE;
}

}  // namespace qx::tovask
