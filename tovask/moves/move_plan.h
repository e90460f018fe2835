// The fate of one file of a move, decided before anything of it changes: the
// one place that says whether a file can leave its area and, when it cannot,
// why. The move of a file asks it first and acts on its answer; a dry run
// (/MOVE --dry-run) asks the same questions and stops there, so what a dry run
// says is what the run will do. It reads and reports; it never writes and
// never draws.
//
// The questions, in the order the move asks them: the file opens for reading
// and writing in the source directory (a read-only file does not); the target
// drive is there and has room for it; its name is free in the target
// directory; the target area's HDR file has room for one more record; and, for
// a dry run (the run finds it when it journals the file), the five database
// files open as the database step will open them.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "common/file_database.h"
#include "tovask/moves/move_job.h"
#include "tovask/moves/move_journal.h"
#include "tovask/moves/move_watcher.h"
#include "tovask/tables/bbs_files.h"
#include "tovask/tables/file_table.h"

namespace qx::tovask {

struct FilePlan {
  // renamed or copied when the file can go (a rename that fails on the day is
  // a copy), else why it stays: unable_to_open, drive_missing, no_room,
  // name_taken, target_full or database_failed.
  MoveOutcome outcome = MoveOutcome::renamed;
  DosCode code = DOS_OK;    // unable_to_open: what the open of the source said
  bool name_taken = false;  // the name is taken in the target (also beside no room)
  uint64_t size = 0;        // the source file's bytes, once it was opened
  RecordResult database;    // database_failed: the file that would not open

  bool goes() const { return is_moved(outcome); }
};

// The journal's entry for the file's move.
FileMove journal_entry(const MoveJob& job, const FileEntry& file);

class MovePlan {
 public:
  MovePlan(BbsFiles& bbs, const MoveJob& job) : bbs_(bbs), job_(job) {}

  // The file's fate as the disk stands now, the database files aside (the
  // run checks them for a whole batch when it journals it).
  FilePlan decide(const FileEntry& file) const;
  // A dry run's answer: decide(), then the database files opened as the
  // database step opens them. A file that would go is then supposed moved:
  // its name is gone from the source and taken in the target, a copy's bytes
  // are off the drive's room, and the target's HDR file holds one record more.
  FilePlan forecast(const FileEntry& file);

 private:
  RecordResult databases_ready(const FileEntry& file) const;
  bool name_taken_in_target(const FileEntry& file) const;
  bool target_hdr_full() const;

  BbsFiles& bbs_;
  const MoveJob& job_;
  std::set<std::string> supposed_names_;  // of the files supposed moved, in capitals
  int64_t supposed_bytes_ = 0;
  uint64_t supposed_records_ = 0;
};

}  // namespace qx::tovask
