/*
 * Moves one file back from target to source; the target's name goes last, so a rerun needs only
 * that name to tell whether work remains.
 */
#include "tovask/moves/give_back.h"

#include "platform/files/checked_steps.h"
#include "platform/files/file_search.h"
#include "platform/files/run_time_error.h"
#include "tovask/moves/copy_file.h"

namespace qx::tovask {

void return_file(BbsFiles& bbs, const FileMove& move) {
  FileSystem& files = bbs.files();
  const std::string source = move.source_name();
  const std::string target = move.target_name();
  if (!name_exists(files, target)) return;  // already back, whole
  // The file went forward whole, so a source now is a copy back cut short.
  if (name_exists(files, source)) check(files.remove(source), "erase", source);
  if (files.rename(target, source) == DOS_OK) {
    flush_directory(files, move.target_path);
    flush_directory(files, move.source_path);
    return;
  }
  // Creates the source name as new only, so a leftover there has to be gone by now.
  const CopyResult copied = copy_file(bbs, target, source, {});
  if (copied.outcome != CopyOutcome::copied) {
    throw RunTimeError{copied.code == DOS_OK ? DOS_DISK_WRITE_ERROR : copied.code,
                       "copy " + target};
  }
  // copy_file has flushed the copy and its directory by now; a stop before this erase leaves both
  // names, and the next call copies afresh.
  check(files.remove(target), "erase", target);
  flush_directory(files, move.target_path);
}

}  // namespace qx::tovask
