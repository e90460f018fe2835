#include "tovask/moves/move_run.h"

#include <algorithm>

#include "platform/files/checked_steps.h"
#include "platform/files/dos_name.h"
#include "platform/files/dos_path.h"
#include "platform/files/file_search.h"
#include "platform/files/process.h"
#include "platform/files/run_time_error.h"
#include "tovask/moves/copy_file.h"
#include "tovask/moves/database_update.h"
#include "tovask/moves/give_back.h"
#include "tovask/moves/move_plan.h"
#include "tovask/moves/move_records.h"
#include "tovask/tables/area_drive.h"

namespace qx::tovask {
namespace {

FileMoveReport ended(MoveWatcher& watcher, FileMoveReport report, MoveOutcome outcome) {
  report.outcome = outcome;
  watcher.finished(report);
  return report;
}

auto names_record(const FileEntry& file) {
  return [record = file.hdr_record](const FileMove& move) { return move.record == record; };
}

}  // namespace

MoveRun::MoveRun(BbsFiles& bbs, const MoveJob& job, std::vector<FileEntry> files)
    : bbs_(bbs), job_(job), plan_(bbs, job_), files_(std::move(files)) {}

FileMoveReport MoveRun::move(const FileEntry& file, MoveWatcher& watcher) {
  FileMoveReport report{.file_name = file.file_name,
                        .source = job_.source.file(file.file_name),
                        .target = job_.target.file(file.file_name)};
  const FilePlan plan = plan_.decide(file);
  if (!plan.goes()) {
    // A file that stays before anything of it reached the target is no longer
    // the journal's: what appears under its name there is someone else's.
    forget(file);
    report.code = plan.code;
    if (plan.outcome == MoveOutcome::drive_missing || plan.outcome == MoveOutcome::no_room) {
      watcher.no_room();
    }
    if (plan.name_taken) mark_taken(file, report.target, watcher);
    return ended(watcher, report, plan.outcome);
  }
  if (!journals(file)) {
    end();
    if (const RecordResult captured = journal_batch_from(file); !captured.done()) {
      // Checked before the file leaves, shown where the database step shows it.
      watcher.databases_refused();
      watcher.database_step();
      watcher.record_failure(captured);
      if (ends_the_run(captured)) throw Halt{0};
      return ended(watcher, report, MoveOutcome::database_failed);
    }
  }
  watcher.placing(file, plan.size);
  report = place_file(report, watcher);
  if (!report.moved()) {
    // Nothing of the file is at the target (a copy that failed is removed
    // there for good): what stands under its name is not the run's.
    forget(file);
    watcher.finished(report);
    return report;
  }
  watcher.database_step();
  // What undoing this step alone cuts the target back to: the batch's files
  // moved before it keep theirs.
  FileMove step = *std::ranges::find_if(batch_, names_record(file));
  step.target_hdr_records += steps_;
  step.target_idx_records += steps_;
  step.target_txt_bytes = database_size(bbs_, DatabaseKind::txt, job_.target.area);
  const RecordResult result =
      transfer_file_records(bbs_.db, job_.source.area, job_.target.area, file.hdr_record);
  if (!result.done()) return give_back(step, result, report, watcher);
  ++steps_;
  watcher.database_step_done();
  watcher.finished(report);
  return report;
}

void MoveRun::end() {
  if (batch_.empty()) return;
  FileSystem& files = bbs_.files();
  // The target before the source: a power cut between the two leaves a file
  // under both names, never under neither.
  flush_directory(files, job_.target.directory);
  flush_directory(files, job_.source.directory);
  flush_move_records(bbs_, batch_.front());
  let_go_of_move_journal(bbs_);
  batch_.clear();
  steps_ = 0;
}

// The file into the target directory: a rename on the same drive letter, else
// (or when the rename fails) the block copy, the source deleted only after the
// whole copy is on disk. The outcome is renamed, copied or why it stayed.
FileMoveReport MoveRun::place_file(FileMoveReport report, MoveWatcher& watcher) {
  FileSystem& files = bbs_.files();
  if (dos_upper(job_.source.directory.front()) == dos_upper(job_.target.directory.front()) &&
      files.rename(report.source, report.target) == DOS_OK) {
    watcher.renamed();
    report.outcome = MoveOutcome::renamed;
    return report;
  }
  watcher.copying();
  const CopyResult copied =
      copy_file(bbs_, report.source, report.target,
                [&](uint64_t done, uint64_t size) { watcher.copied(done, size); });
  report.code = copied.code;
  switch (copied.outcome) {
    case CopyOutcome::copied:
      break;
    case CopyOutcome::not_created:
      report.outcome = MoveOutcome::copy_refused;
      return report;
    case CopyOutcome::disk_full:
      report.outcome = MoveOutcome::disk_full;
      return report;
    case CopyOutcome::failed:
      report.outcome = MoveOutcome::copy_failed;
      return report;
  }
  check(files.remove(report.source), "erase", report.source);
  report.outcome = MoveOutcome::copied;
  return report;
}

// The N flag on the source record of a name taken in the target.
void MoveRun::mark_taken(const FileEntry& file, const std::string& target, MoveWatcher& watcher) {
  // The journal would write the record back without it, and take the name's
  // file at the target for a copy cut short.
  forget(file);
  watcher.name_taken(target);
  const RecordResult marked = mark_record_not_available(bbs_.db, job_.source.area, file.hdr_record);
  if (!marked.done()) watcher.record_failure(marked);
}

bool MoveRun::journals(const FileEntry& file) const {
  return std::ranges::any_of(batch_, names_record(file));
}

// The batch: this file, and after it the run's files that can move as far as
// anyone can tell now. The others are not named: they are found unable to
// move again when their turn comes, or journalled then.
RecordResult MoveRun::journal_batch_from(const FileEntry& file) {
  std::vector<FileMove> batch{journal_entry(job_, file)};
  auto next = std::ranges::find_if(
      files_, [&](const FileEntry& entry) { return entry.hdr_record == file.hdr_record; });
  if (next != files_.end()) ++next;
  for (; next != files_.end() && batch.size() < BATCH_FILES; ++next) {
    if (may_join(batch, *next)) batch.push_back(journal_entry(job_, *next));
  }
  if (const RecordResult captured = capture_move_records(bbs_, batch); !captured.done()) {
    return captured;
  }
  write_move_journal(bbs_, journal_of_moves(batch));
  batch_ = std::move(batch);
  return {};
}

// A file in the source whose name is free in the target, and the only one of
// its name in the batch: what stands at the target after a crash is then the
// run's own. Both names are looked up in the directories' pictures, not by a
// search of a directory that may hold thousands of files; a name in the source
// that is no file it can open is found at its turn and leaves the journal.
bool MoveRun::may_join(const std::vector<FileMove>& batch, const FileEntry& file) const {
  FileSystem& files = bbs_.files();
  const std::string name = dos_upper(file.file_name);
  return is_plain_dos_name(file.file_name) && names_a_drive(job_.source.directory) &&
         names_a_drive(job_.target.directory) &&
         std::ranges::none_of(batch,
                              [&](const FileMove& move) {
                                return move.record == file.hdr_record ||
                                       dos_upper(move.file_name) == name;
                              }) &&
         name_taken(files, job_.source.file(file.file_name)) &&
         !name_taken(files, job_.target.file(file.file_name));
}

// Takes a file that stayed where it was out of the journal.
void MoveRun::forget(const FileEntry& file) {
  const auto named = std::ranges::find_if(batch_, names_record(file));
  if (named == batch_.end()) return;
  batch_.erase(named);
  if (batch_.empty()) {
    remove_move_journal(bbs_);
  } else {
    write_move_journal(bbs_, journal_of_moves(batch_));
  }
}

// The database step of `step`'s file failed: the file goes back with its
// records as they were, the files moved before it in the batch keep their
// steps, and the batch ends.
FileMoveReport MoveRun::give_back(FileMove step, const RecordResult& failure, FileMoveReport report,
                                  MoveWatcher& watcher) {
  watcher.record_failure(failure);
  step.stage = MoveStage::returning;
  // A crash from here on gives the file back at the next start.
  std::ranges::find_if(batch_, [&](const FileMove& move) {
    return move.record == step.record;
  })->stage = MoveStage::returning;
  write_move_journal(bbs_, journal_of_moves(batch_));
  return_file(bbs_, step);
  restore_move_records(bbs_, std::span(&step, 1));
  end();
  if (ends_the_run(failure)) throw Halt{0};
  return ended(watcher, report, MoveOutcome::database_failed);
}

}  // namespace qx::tovask
