/*
 * Brings a job for scripts to the point where it can work: settings and areas are loaded first,
 * then a job that writes takes the lock and settles what an interrupted job left. The steps that
 * can refuse return nullopt to go on or an exit code to return at once, with the message already
 * given. All of them work on the one JobContext, so the table and the lock outlast the call that
 * filled them.
 */
#include "tovask/jobs/job_context.h"

#include "common/area_reading.h"
#include "common/bbs_file_names.h"
#include "common/setting_advice.h"
#include "platform/files/run_time_error.h"
#include "tovask/moves/recovery.h"
#include "tovask/tables/bbs_config.h"

namespace qx::tovask {

const AreaEntry* JobContext::named_area(AreaNumber area) const {
  const std::optional<int> row = areas.find_area_row(area);
  // The pointer leads into the table, which open_file_base clears, so it must not be kept across a
  // reload.
  return row ? &areas.row(*row) : nullptr;
}

std::optional<int> open_file_base(JobContext& job) {
  try {
    load_bbs_config(job.bbs);
    job.areas.clear();
    read_area_records(job.bbs.files(), job.bbs.system_file(AREA_FILE_NAME),
                      [&](const AreaRead& read) {
                        // An unused record gets no row, and that is why named_area later gives
                        // nullptr for its number.
                        if (read.record.is_unused()) return true;
                        return job.areas.add(read.record, AreaNumber{read.area});
                      });
  } catch (const RunTimeError& stop) {
    job.streams.problem(stop_report(stop, job.bbs.process, "tovask"));
    return JOB_NOT_STARTED;
  }
  return std::nullopt;
}

int refuse_unused_area(JobContext& job, ScriptedSwitch asked, AreaNumber area) {
  job.streams.problem("tovask " + std::string(switch_name(asked)) + ": area " +
                      std::to_string(value_of(area)) + " is not in use");
  job.streams.err << switch_usage(asked) << '\n';
  return JOB_NOT_STARTED;
}

std::optional<int> take_job_lock(JobContext& job) {
  const LockRefusal refusal = job.lock.take(job.bbs.files(), job.bbs.system_path, "tovask");
  if (refusal.kind == LockRefusal::Kind::held) {
    job.streams.problem("tovask cannot start: " + refusal.text +
                        " is working on this BBS. Nothing was changed.");
    return refusal.exit_code();
  }
  if (!refusal.taken()) {
    job.streams.problem("tovask cannot start: the lock file " + refusal.text +
                        " cannot be opened. Nothing was changed.");
    return JOB_NOT_STARTED;
  }
  return std::nullopt;
}

std::optional<int> prepare_to_write(JobContext& job) {
  // The lock comes first: without it, the journal found next could belong to a program still at
  // work.
  if (const std::optional<int> refused = take_job_lock(job)) return refused;
  const JobRecovery recovery = finish_interrupted_job(job.bbs);
  switch (recovery.outcome) {
    case JobRecovery::none:
      break;
    case JobRecovery::finished:
      job.streams.out << "The last run did not end normally. " << recovery.line << ".\n";
      break;
    case JobRecovery::refused:
      job.streams.problem(recovery.line);
      return JOB_NOT_STARTED;
  }
  return std::nullopt;
}

void mention_waiting_journal(JobContext& job) {
  const DosResult<bool> waiting = job.bbs.files().entry_exists(job.bbs.system_file(MOVE_JOURNAL_NAME));
  // A failed look is passed over in silence, since this line only informs and the dry run goes on.
  if (waiting.ok() && waiting.value) {
    job.streams.out << "A journal of an interrupted job (" << MOVE_JOURNAL_NAME
                    << ") is waiting: a run without --dry-run finishes it first.\n";
  }
}

}  // namespace qx::tovask
