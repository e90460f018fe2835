// Setting a deleted area's database files aside: TXT, IDX and HDR become
// FDB<n>.DEL in their directories. A failing rename is reported on two lines and
// the deletion goes on.
#include "pallidor/database_files.h"
#include "pallidor/deletions.h"
#include "pallidor/journal.h"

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
        !names.contains(database_entry_name(number, DEL_EXTENSION))) {
      kinds.push_back(kind);
    }
  }
  return kinds;
}

}  // namespace

void rename_to_del(Console& console, PallidorState& state, FileSystem& files, OldNumber number) {
  const int k = value_of(number);
  const std::string& base = state.file_base_path;
  auto kinds = kinds_to_set_aside(files, base, k);
  if (!kinds.empty()) {
    state.deletions.push_back({number, std::move(kinds)});
    write_journal(files, Journal{JournalPhase::editing, state.deletions, {}, {}});
  }
  for (DatabaseKind kind : DELETE_ORDER) {
    const DosCode code = files.rename(database_file_name(base, kind, k),
                                      database_file_name(base, kind, k, DEL_EXTENSION));
    if (code == DOS_OK) continue;
    console.line_feed();
    console.write("Error: " + std::to_string(code) + " Renaming " + kind_literal(kind) +
                  std::to_string(k) + kind_extension(kind) + " to .DEL");
    console.line_feed();
  }
}

}  // namespace qx::pallidor
