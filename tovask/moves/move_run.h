// The files of one move, the same for every way in (the tagged files, the
// marked run, /MOVE): for each file the plan's checks (move_plan.h), the
// rename or the block copy into the target directory, then the database step.
//
// Each file is journalled before it leaves, in batches: when a file is about to
// leave and no journal names it, the run journals it with the next files of
// the run that can move (in the source, the name free in the target), all in
// one version (move_journal.h). Within a batch nothing waits for the disk
// except a copy, which is flushed before its source goes; the directories and
// the five database files are flushed once, when the batch ends. A crash or
// power cut before that is finished by the next start, which finds each file
// where it is.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "tovask/tables/bbs_files.h"
#include "tovask/tables/file_table.h"
#include "tovask/moves/move_job.h"
#include "tovask/moves/move_journal.h"
#include "tovask/moves/move_plan.h"
#include "tovask/moves/move_watcher.h"

namespace qx::tovask {

class MoveRun {
 public:
  // `files`: the run's files, in the order they will be asked to move.
  MoveRun(BbsFiles& bbs, const MoveJob& job, std::vector<FileEntry> files);

  // The file of `file` from the job's source to its target, its records with
  // it. A TXT file that cannot be opened ends the run (Halt) once the watcher
  // was told.
  FileMoveReport move(const FileEntry& file, MoveWatcher& watcher);

  // Makes the moves so far last and lets their journal go, without a flush of
  // its directory: the pack that ends every run journals next, and flushes it.
  // A journal that a power cut brings back before then names moves that are
  // whole, which a start finishes once more to the same records.
  void end();

 private:
  static constexpr size_t BATCH_FILES = MOVE_BATCH_FILES;

  FileMoveReport place_file(FileMoveReport report, MoveWatcher& watcher);
  void mark_taken(const FileEntry& file, const std::string& target, MoveWatcher& watcher);
  bool journals(const FileEntry& file) const;
  RecordResult journal_batch_from(const FileEntry& file);
  bool may_join(const std::vector<FileMove>& batch, const FileEntry& file) const;
  void forget(const FileEntry& file);
  FileMoveReport give_back(FileMove step, const RecordResult& failure, FileMoveReport report,
                           MoveWatcher& watcher);

  BbsFiles& bbs_;
  MoveJob job_;
  MovePlan plan_;  // what becomes of each file, asked before it leaves
  std::vector<FileEntry> files_;
  std::vector<FileMove> batch_;  // what the journal names, when not empty
  uint64_t steps_ = 0;           // the batch's database steps done
};

}  // namespace qx::tovask
