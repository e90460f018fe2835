// Setting a deleted area's database files aside: TXT, IDX and HDR become
// FDB<n>.DEL in their directories. A failing rename is reported on two lines.
// When a file of the area stays under its number, the deletion is not carried
// out: that number goes to another area at the save, and a rename never
// replaces, so the other area's file could not take it. The renames that were
// done are then undone and the journal forgets the deletion.
#include "pallidor/database_files.h"
#include "pallidor/deletions.h"
#include "pallidor/journal.h"
#include "platform/files/file_search.h"
#include "platform/files/run_time_error.h"

namespace qx::pallidor {
namespace {

// The kinds this deletion can set aside: the file is there and its .DEL name is
// free. Only these are renamed back later, so a .DEL file that an earlier save
// left behind is never taken for one of this run.
std::vector<DatabaseKind> kinds_to_set_aside(FileSystem& files, const std::string& base,
                                             int number) {
  std::vector<DatabaseKind> kinds;
  for (DatabaseKind kind : DELETE_ORDER) {
    const auto names =
        found_names(files, kind_directory(base, kind) + database_entry_name(number, ".*"));
    if (names.contains(database_entry_name(number, kind_extension(kind))) &&
        !names.contains(database_entry_name(number, DELETED_EXTENSION))) {
      kinds.push_back(kind);
    }
  }
  return kinds;
}

void record_deletions(FileSystem& files, const PallidorState& state) {
  if (state.deletions.empty()) {
    remove_journal(files);
  } else {
    write_journal(files, editing_journal(state.area_records, state.deletions));
  }
}

// Puts back the files of a deletion that is not carried out.
void undo_set_aside(FileSystem& files, const std::string& base, int number,
                    const std::vector<DatabaseKind>& renamed) {
  for (DatabaseKind kind : renamed) {
    const std::string from = deleted_file_name(base, kind, AreaNumber{number});
    const RenameStep step = rename_again(files, from, database_file_name(base, kind, AreaNumber{number}));
    if (!step.ok()) throw RunTimeError{step.code, "rename " + from};
  }
}

}  // namespace

bool rename_to_del(Console& console, PallidorState& state, FileSystem& files, AreaNumber number) {
  const int k = value_of(number);
  const std::string& base = state.file_base_path;
  auto kinds = kinds_to_set_aside(files, base, k);
  if (!kinds.empty()) {
    state.deletions.push_back({number, kinds});
    write_journal(files, editing_journal(state.area_records, state.deletions));
  }
  std::vector<DatabaseKind> renamed;
  bool left_behind = false;
  for (DatabaseKind kind : DELETE_ORDER) {
    const std::string from = database_file_name(base, kind, AreaNumber{k});
    const DosCode code = files.rename(from, deleted_file_name(base, kind, AreaNumber{k}));
    if (code == DOS_OK) {
      renamed.push_back(kind);
      continue;
    }
    console.line_feed();
    console.write("Error: " + std::to_string(code) + " Renaming " + kind_literal(kind) +
                  std::to_string(k) + kind_extension(kind) + " to " +
                  std::string(DELETED_EXTENSION));
    console.line_feed();
    left_behind = left_behind || name_exists(files, from);
  }
  flush_database_directories(files, base);
  if (!left_behind) return true;
  undo_set_aside(files, base, k, renamed);
  flush_database_directories(files, base);
  if (!kinds.empty()) {
    state.deletions.pop_back();
    record_deletions(files, state);
  }
  return false;
}

}  // namespace qx::pallidor
