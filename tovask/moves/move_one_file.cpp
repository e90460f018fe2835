#include "tovask/moves/move_one_file.h"

#include "platform/files/checked_steps.h"
#include "platform/files/dos_name.h"
#include "platform/files/dos_path.h"
#include "platform/files/file_search.h"
#include "platform/files/process.h"
#include "platform/files/run_time_error.h"
#include "tovask/area_drive.h"
#include "tovask/moves/copy_file.h"
#include "tovask/moves/database_update.h"
#include "tovask/moves/give_back.h"
#include "tovask/moves/move_records.h"

namespace qx::tovask {
namespace {

// The N flag on the source record of a name taken in the target.
void mark_taken(BbsFiles& bbs, const MoveJob& job, const FileEntry& file,
                const std::string& target, MoveWatcher& watcher) {
  watcher.name_taken(target);
  const RecordResult marked =
      mark_record_not_available(bbs.db, job.source.area, file.hdr_record);
  if (!marked.done()) watcher.record_failure(marked);
}

// The file into the target directory: a rename on the same drive letter, else
// (or when the rename fails) the block copy, the source deleted only after the
// whole copy is on disk. The outcome is renamed, copied or why it stayed.
FileMoveReport place_file(BbsFiles& bbs, const MoveJob& job, FileMoveReport report,
                          MoveWatcher& watcher) {
  FileSystem& files = bbs.files();
  if (dos_upper(job.source.directory.front()) == dos_upper(job.target.directory.front()) &&
      files.rename(report.source, report.target) == DOS_OK) {
    flush_directory(files, job.target.directory);
    flush_directory(files, job.source.directory);
    watcher.renamed();
    report.outcome = MoveOutcome::renamed;
    return report;
  }
  watcher.copying();
  const CopyResult copied = copy_file(bbs, report.source, report.target,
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
  check(files.remove(report.source), "erase " + report.source);
  flush_directory(files, job.source.directory);
  report.outcome = MoveOutcome::copied;
  return report;
}

FileMove journal_entry(const MoveJob& job, const FileEntry& file) {
  FileMove move;
  move.source_area = job.source.area;
  move.target_area = job.target.area;
  move.record = file.hdr_record;
  move.file_name = file.file_name;
  move.source_path = job.source.directory;
  move.target_path = job.target.directory;
  return move;
}

FileMoveReport ended(MoveWatcher& watcher, FileMoveReport report, MoveOutcome outcome) {
  report.outcome = outcome;
  watcher.finished(report);
  return report;
}

}  // namespace

FileMoveReport move_one_file(BbsFiles& bbs, const MoveJob& job, const FileEntry& file,
                             MoveWatcher& watcher) {
  FileSystem& files = bbs.files();
  FileMoveReport report{.file_name = file.file_name,
                        .source = job.source.file(file.file_name),
                        .target = job.target.file(file.file_name)};
  // A name from a record never leads out of the area's directory.
  DosResult<DosFile> opened{DOS_FILE_NOT_FOUND, {}};
  // Nor does an area path without a drive (a host path planted in FILES.QX).
  if (is_plain_dos_name(file.file_name) && names_a_drive(job.source.directory)) {
    opened = files.open(report.source, 1);
  }
  if (!opened.ok()) return ended(watcher, report, MoveOutcome::unable_to_open);
  const DosResult<uint64_t> size = opened.value.size_in_records();
  check(size.code, "size " + report.source);
  const int64_t free = drive_free_space(files, job.target.drive_letter);
  // A target path without a drive is a missing drive: nothing fits there.
  if (free < 0 || !names_a_drive(job.target.directory) ||
      size.value > static_cast<uint64_t>(free)) {
    check(opened.value.close(), "close " + report.source);
    watcher.no_room();
    if (job.marks_taken_names_without_room && names_a_drive(report.target) &&
        name_taken(files, report.target)) {
      mark_taken(bbs, job, file, report.target, watcher);
    }
    return ended(watcher, report, MoveOutcome::no_room);
  }
  watcher.placing(file, size.value);
  if (name_taken(files, report.target)) {
    mark_taken(bbs, job, file, report.target, watcher);
    check(opened.value.close(), "close " + report.source);
    return ended(watcher, report, MoveOutcome::name_taken);
  }
  check(opened.value.close(), "close " + report.source);
  FileMove move = journal_entry(job, file);
  if (const RecordResult captured = capture_move_records(bbs, move); !captured.done()) {
    // Checked before the file leaves, shown where the database step shows it.
    watcher.database_step();
    watcher.record_failure(captured);
    if (captured.kind == DatabaseKind::txt) throw Halt{0};
    return ended(watcher, report, MoveOutcome::database_failed);
  }
  write_move_journal(bbs, move);
  report = place_file(bbs, job, report, watcher);
  if (!report.moved()) {
    watcher.finished(report);
    return report;
  }
  watcher.database_step();
  const RecordResult result =
      transfer_file_records(bbs.db, job.source.area, job.target.area, file.hdr_record);
  if (!result.done()) {
    watcher.record_failure(result);
    give_file_back(bbs, move);
    remove_move_journal(bbs);
    if (result.kind == DatabaseKind::txt) throw Halt{0};
    return ended(watcher, report, MoveOutcome::database_failed);
  }
  watcher.database_step_done();
  flush_move_records(bbs, move);
  // A journal left behind would have the next start redo a finished move.
  let_go_of_move_journal(bbs);
  watcher.finished(report);
  return report;
}

}  // namespace qx::tovask
