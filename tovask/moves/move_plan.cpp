#include "tovask/moves/move_plan.h"

#include <vector>

#include "common/hdr_record.h"
#include "platform/files/dos_name.h"
#include "platform/files/dos_path.h"
#include "platform/files/file_search.h"
#include "platform/files/run_time_error.h"
#include "tovask/moves/move_records.h"
#include "tovask/tables/area_drive.h"

namespace qx::tovask {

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

FilePlan MovePlan::decide(const FileEntry& file) const {
  FileSystem& files = bbs_.files();
  FilePlan plan;
  // A name from a record never leads out of the area's directory (it is
  // refused as DOS refuses a device), nor does an area path without a drive
  // (a host path planted in FILES.QX), which is a missing drive.
  if (!is_plain_dos_name(file.file_name)) {
    plan.outcome = MoveOutcome::unable_to_open;
    plan.code = DOS_ACCESS_DENIED;
    return plan;
  }
  if (!names_a_drive(job_.source.directory)) {
    plan.outcome = MoveOutcome::unable_to_open;
    plan.code = DOS_PATH_NOT_FOUND;
    return plan;
  }
  // For reading and writing, as the move opens it: a read-only file stays.
  const std::string source = job_.source.file(file.file_name);
  DosResult<DosFile> opened = supposed_names_.contains(dos_upper(file.file_name))
                                  ? DosResult<DosFile>{DOS_FILE_NOT_FOUND, {}}
                                  : files.open(source, 1);
  if (!opened.ok()) {
    plan.outcome = MoveOutcome::unable_to_open;
    plan.code = opened.code;
    return plan;
  }
  const DosResult<uint64_t> size = opened.value.size_in_records();
  check(size.code, "size", source);
  check(opened.value.close(), "close", source);
  plan.size = size.value;
  const int64_t free = drive_free_space(files, job_.target.drive_letter);
  // A target path without a drive is a missing drive too: nothing fits there.
  if (free < 0 || !names_a_drive(job_.target.directory)) {
    plan.outcome = MoveOutcome::drive_missing;
  } else if (static_cast<int64_t>(plan.size) > free - supposed_bytes_) {
    plan.outcome = MoveOutcome::no_room;
  }
  if (plan.outcome == MoveOutcome::drive_missing || plan.outcome == MoveOutcome::no_room) {
    plan.name_taken = job_.marks_taken_names_without_room &&
                      names_a_drive(job_.target.file(file.file_name)) && name_taken_in_target(file);
    return plan;
  }
  if (name_taken_in_target(file)) {
    plan.outcome = MoveOutcome::name_taken;
    plan.name_taken = true;
    return plan;
  }
  if (target_hdr_full()) {
    plan.outcome = MoveOutcome::target_full;
    return plan;
  }
  plan.outcome =
      dos_upper(job_.source.directory.front()) == dos_upper(job_.target.directory.front())
          ? MoveOutcome::renamed
          : MoveOutcome::copied;
  return plan;
}

RecordResult MovePlan::databases_ready(const FileEntry& file) const {
  std::vector<FileMove> step{journal_entry(job_, file)};
  return capture_move_records(bbs_, step);
}

FilePlan MovePlan::forecast(const FileEntry& file) {
  FilePlan plan = decide(file);
  if (!plan.goes()) return plan;
  plan.database = databases_ready(file);
  if (!plan.database.done()) {
    plan.outcome = MoveOutcome::database_failed;
    return plan;
  }
  supposed_names_.insert(dos_upper(file.file_name));
  if (plan.outcome == MoveOutcome::copied) supposed_bytes_ += static_cast<int64_t>(plan.size);
  ++supposed_records_;
  return plan;
}

bool MovePlan::name_taken_in_target(const FileEntry& file) const {
  return supposed_names_.contains(dos_upper(file.file_name)) ||
         name_taken(bbs_.files(), job_.target.file(file.file_name));
}

// The HDR file's format counts its records in 16 bits: one more record would
// make the area's database unreadable. An HDR file that does not open is the
// database check's to report.
bool MovePlan::target_hdr_full() const {
  const std::string path = bbs_.db.name_of(DatabaseKind::hdr, job_.target.area);
  DosResult<DosFile> opened = bbs_.files().open(path, HDR_RECORD_SIZE, FileAccess::read_only);
  if (!opened.ok()) return false;
  const DosResult<uint64_t> records = opened.value.size_in_records();
  check(records.code, "size", path);
  check(opened.value.close(), "close", path);
  return records.value + supposed_records_ >= MAX_HDR_RECORDS;
}

}  // namespace qx::tovask
