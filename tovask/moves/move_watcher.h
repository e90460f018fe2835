// What the move of one file tells whoever watches it, step by step, and how it
// ended. The move decides; a watcher only shows. Every call does nothing unless
// a watcher overrides it, so a job without a screen watches only the end.
#pragma once

#include <cstdint>
#include <string>

#include "common/file_database.h"
#include "tovask/tables/file_table.h"

namespace qx::tovask {

enum class MoveOutcome {
  renamed,          // moved: one rename on the same drive letter
  copied,           // moved: copied whole, then the source deleted
  unable_to_open,   // skipped: no such plain file in the source directory
  no_room,          // skipped: the target drive is missing or too full
  name_taken,       // skipped: the name is taken in the target; the source record got N
  copy_refused,     // skipped: the target name could not be created at the copy
  disk_full,        // skipped: the copy came short
  copy_failed,      // skipped: a read or write of the copy failed with `code`
  database_failed,  // skipped: a database file could not be opened; the file is back
};

// The file left its source: renamed or copied.
constexpr bool is_moved(MoveOutcome outcome) {
  return outcome == MoveOutcome::renamed || outcome == MoveOutcome::copied;
}

struct FileMoveReport {
  MoveOutcome outcome = MoveOutcome::renamed;
  DosCode code = DOS_OK;
  std::string file_name;
  std::string source;  // the file's path in the source directory
  std::string target;  // and in the target directory

  bool moved() const { return is_moved(outcome); }
};

class MoveWatcher {
 public:
  virtual ~MoveWatcher() = default;
  // The target has no room for the file; what follows may still look for its name.
  virtual void no_room() {}
  // The name is taken in the target (`target` is the path), before the N flag is set.
  virtual void name_taken(const std::string& /*target*/) {}
  // The file passed the room check: `size` bytes are about to go.
  virtual void placing(const FileEntry& /*file*/, uint64_t /*size*/) {}
  virtual void renamed() {}
  virtual void copying() {}
  // After each block of the copy: bytes so far of `size` (0 of 0 for an empty file).
  virtual void copied(uint64_t /*done*/, uint64_t /*size*/) {}
  virtual void database_step() {}
  virtual void database_step_done() {}
  // A database file that could not be opened, for the N flag or the database step.
  virtual void record_failure(const RecordResult& /*failure*/) {}
  virtual void finished(const FileMoveReport& /*report*/) {}
};

}  // namespace qx::tovask
