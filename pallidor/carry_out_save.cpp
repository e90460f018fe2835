// The save's passes, run from whatever phase the journal names, so that the save
// and the recovery after a crash are the same code:
//
//   moving      every moving area's files go to FDB<old>.TMP;
//   renaming    each .TMP file takes its new number while Files.NEW is written
//               whole from Files.QX (still the previous file) and flushed;
//   publishing  Files.QX becomes Files.Old and Files.NEW becomes Files.QX; a
//               .TMP file whose rename failed in the renaming phase is renamed
//               again.
//
// The journal moves to the next phase only when a phase is complete and the
// directories it changed are flushed, and it goes only when every file carries
// its new number.
#include <map>
#include <set>

#include "common/area_file.h"
#include "pallidor/database_files.h"
#include "pallidor/save.h"
#include "pallidor/status_line.h"
#include "platform/console/colours.h"
#include "platform/files/checked_steps.h"
#include "platform/files/file_search.h"
#include "platform/files/run_time_error.h"

namespace qx::pallidor {
namespace {

void enter_phase(FileSystem& files, Journal& journal, JournalPhase phase) {
  Journal next = journal;
  next.phase = phase;
  write_journal(files, next);
  journal.phase = phase;
}

void move_out_of_the_way(Console& console, FileSystem& files, const std::string& base,
                         const AreaMove& move) {
  console.write_number(move.to_position);
  console.write("\r");
  const int k = value_of(move.from);
  for (DatabaseKind kind : move.kinds) {
    const std::string from = database_file_name(base, kind, AreaNumber{k});
    const RenameStep step =
        rename_again(files, from, renumbering_file_name(base, kind, AreaNumber{k}));
    if (step.outcome == RenameOutcome::target_taken || step.outcome == RenameOutcome::failed) {
      throw RunTimeError{step.code, "rename " + from};
    }
  }
}

// False when a file keeps its .TMP name.
bool give_new_number(Console& console, FileSystem& files, const std::string& base,
                     const AreaMove& move) {
  const int k = value_of(move.from);
  bool all_renamed = true;
  for (DatabaseKind kind : move.kinds) {
    const RenameStep step =
        rename_again(files, renumbering_file_name(base, kind, AreaNumber{k}),
                     database_file_name(base, kind, AreaNumber{move.to_position}));
    if (step.ok()) continue;
    all_renamed = false;
    // The file keeps its .TMP name; the record still goes to its new position.
    console.line_feed();
    console.write("Error: " + std::to_string(step.code) + " Renaming " + kind_literal(kind) +
                  std::to_string(k) + std::string(RENUMBERING_EXTENSION));
    console.line_feed();
    console.write("To " + kind_literal(kind) + std::to_string(move.to_position) +
                  kind_extension(kind));
    console.line_feed();
    console.line_feed();
  }
  return all_renamed;
}

// False when a database file kept its .TMP name.
bool rewrite_area_file(Console& console, FileSystem& files, const std::string& base,
                       const Journal& journal) {
  DosFile old_file = open_area_file(files, AREA_FILE_NAME);
  auto created = files.create(NEW_AREA_FILE_NAME, AREA_RECORD_SIZE);
  check(created.code, "create", NEW_AREA_FILE_NAME);
  DosFile& new_file = created.value;
  const int last = static_cast<int>(journal.order.size());
  console.text_color(colour::Yellow);
  console.write_char(SQUARE);
  console.write(" Rewriting FILES.QX (" + std::to_string(last) + ") Records");
  console.line_feed();

  std::vector<const AreaMove*> move_at(last + 1, nullptr);
  for (const AreaMove& move : journal.moves) move_at.at(move.to_position) = &move;
  AreaRecord record;
  bool all_renamed = true;
  for (int position = 1; position <= last; ++position) {
    console.text_color(colour::White);
    console.write_number(position);
    console.write("\r");
    const int k = value_of(journal.order[position - 1]);
    if (move_at[position] != nullptr &&
        !give_new_number(console, files, base, *move_at[position])) {
      all_renamed = false;
    }
    if (k != 0)
      read_area_record(old_file, k, record);
    else
      record = AreaRecord{};
    write_area_record(new_file, position, record);
  }
  // Records behind area MAX_AREAS keep their numbers and their bytes.
  if (last == MAX_AREAS) {
    const auto count = static_cast<int>(area_count(old_file));
    for (int area = MAX_AREAS + 1; area <= count; ++area) {
      read_area_record(old_file, area, record);
      write_area_record(new_file, area, record);
    }
  }
  const std::string where = "close " + std::string(NEW_AREA_FILE_NAME);
  check(new_file.flush(), where);
  check(new_file.close(), where);
  close_checked(old_file);
  return all_renamed;
}

void publish_area_file(FileSystem& files) {
  if (name_exists(files, NEW_AREA_FILE_NAME)) {
    if (name_exists(files, AREA_FILE_NAME)) {
      erase_if_exists(files, OLD_AREA_FILE_NAME);
      check(files.rename(AREA_FILE_NAME, OLD_AREA_FILE_NAME), "rename", AREA_FILE_NAME);
    }
    check(files.rename(NEW_AREA_FILE_NAME, AREA_FILE_NAME), "rename", NEW_AREA_FILE_NAME);
  } else if (!name_exists(files, AREA_FILE_NAME)) {
    // Neither file: something outside the save took them. The journal stays,
    // and Files.Old still holds the previous list.
    throw RunTimeError{DOS_FILE_NOT_FOUND, "rename " + std::string(NEW_AREA_FILE_NAME)};
  }
  flush_directory(files, files.current_directory());
}

// The .TMP files of this save that are still there (one directory read a
// kind) take their new numbers now; the first rename that fails again is
// returned, and the journal stays for the next start.
std::optional<RunTimeError> rename_the_rest(Console& console, FileSystem& files,
                                            const std::string& base, const Journal& journal) {
  std::map<DatabaseKind, std::set<std::string>> left;
  for (DatabaseKind kind : SAVE_ORDER) {
    left[kind] = found_names(
        files, kind_directory(base, kind) + "FDB*" + std::string(RENUMBERING_EXTENSION));
  }
  std::optional<RunTimeError> failed;
  for (const AreaMove& move : journal.moves) {
    const int k = value_of(move.from);
    for (DatabaseKind kind : move.kinds) {
      if (!left[kind].contains(database_entry_name(k, RENUMBERING_EXTENSION))) continue;
      const std::string from = renumbering_file_name(base, kind, AreaNumber{k});
      const RenameStep step =
          rename_again(files, from, database_file_name(base, kind, AreaNumber{move.to_position}));
      if (step.ok()) {
        console.text_color(colour::Yellow);
        console.write("Renamed On A Second Try: " + kind_literal(kind) + std::to_string(k) +
                      std::string(RENUMBERING_EXTENSION) + " To " + kind_literal(kind) +
                      std::to_string(move.to_position) + kind_extension(kind));
        console.line_feed();
      } else if (!failed) {
        failed = RunTimeError{step.code, "rename " + from};
      }
    }
  }
  flush_database_directories(files, base);
  return failed;
}

}  // namespace

std::optional<RunTimeError> carry_out_save(Console& console, FileSystem& files,
                                           const std::string& file_base_path, Journal& journal) {
  // The journal marks the job: while it runs, no other program touches these
  // directories, so each is read once and its own renames keep it current.
  const auto pictures = files.hold_directory_pictures();
  // Set when this run gave every database file its new number itself: then no
  // .TMP file of the save is left, and the directories need no second search.
  bool all_renamed_here = false;
  if (journal.phase == JournalPhase::moving) {
    for (const AreaMove& move : journal.moves) {
      move_out_of_the_way(console, files, file_base_path, move);
    }
    flush_database_directories(files, file_base_path);
    enter_phase(files, journal, JournalPhase::renaming);
  }
  if (journal.phase == JournalPhase::renaming) {
    all_renamed_here = rewrite_area_file(console, files, file_base_path, journal);
    flush_database_directories(files, file_base_path);
    flush_directory(files, files.current_directory());
    enter_phase(files, journal, JournalPhase::publishing);
  }
  publish_area_file(files);
  if (!all_renamed_here) {
    if (auto failed = rename_the_rest(console, files, file_base_path, journal)) return failed;
  }
  remove_journal(files);
  return std::nullopt;
}

}  // namespace qx::pallidor
