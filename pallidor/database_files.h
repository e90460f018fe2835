// The file steps of pallidor on the area database files and on FILES.QX: the
// quiet erase, the names, and the rename that can be run again after a crash (a
// rename whose source is gone and whose target exists has been done before).
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "common/bbs_file_names.h"
#include "platform/files/file_system.h"

namespace qx::pallidor {

// The kinds in the order the deletion renames them, and in the order the save and
// the restore do.
inline constexpr DatabaseKind DELETE_ORDER[] = {DatabaseKind::txt, DatabaseKind::idx,
                                                DatabaseKind::hdr};
inline constexpr DatabaseKind SAVE_ORDER[] = {DatabaseKind::idx, DatabaseKind::hdr,
                                              DatabaseKind::txt};

// Deletes the file when it exists (name_exists); a failed delete is ignored.
void erase_if_exists(FileSystem& files, std::string_view path);

// The upper-cased names a search for the pattern finds (one directory read); a
// failed search is a run-time stop, as in names_found. The file base path may be
// 255 characters long, and a search cut short would miss the IDX directory, so a
// save would reorder FILES.QX while the database files kept their old numbers.
std::set<std::string> found_names(FileSystem& files, std::string_view pattern);
// The kind's directory and name start in messages, "\IDX\FDB".
std::string kind_literal(DatabaseKind kind);
// The directory of the kind under the file base path, "C:\QX\FDB\IDX\".
std::string kind_directory(std::string_view file_base_path, DatabaseKind kind);

// The IDX, HDR and TXT directories under the file base path to disk
// (flush_directory).
void flush_database_directories(FileSystem& files, std::string_view file_base_path);

enum class RenameOutcome { renamed, done_before, target_taken, missing, failed };
struct RenameStep {
  RenameOutcome outcome = RenameOutcome::renamed;
  DosCode code = DOS_OK;  // the code of the failed rename
  bool ok() const {
    return outcome == RenameOutcome::renamed || outcome == RenameOutcome::done_before;
  }
};
// Renames; after a failure, tells apart a rename done before (source gone, target
// there), a target that is taken (both there), nothing there, and a failure of
// the rename itself (source there, target free).
RenameStep rename_again(FileSystem& files, std::string_view from, std::string_view to);

}  // namespace qx::pallidor
