// The save's passes, run from whatever phase the journal names, so that the save
// and the recovery after a crash are the same code:
//
//   moving      every moving area's files go to FDB<old>.TMP;
//   renaming    each .TMP file takes its new number while Files.NEW is written
//               whole from Files.QX (still the previous file) and flushed;
//   publishing  Files.Old becomes a second name of Files.QX, and Files.NEW is
//               renamed over Files.QX in one step, so that Files.QX is there at
//               every moment, old or new; a .TMP file whose rename failed in the
//               renaming phase is renamed again.
//
// The BBS may edit FILES.QX all the while (later_edits.h): its edits are
// carried into the new list, and a change in the number of records before the
// publishing phase undoes the save.
//
// The journal moves to the next phase only when a phase is complete and the
// directories it changed are flushed, and it goes only when every file carries
// its new number.
#include <map>
#include <set>

#include "common/area_file.h"
#include "pallidor/database_files.h"
#include "pallidor/later_edits.h"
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

// FILES.QX's records when the save read it (the journal's count); any other
// count means another program added or removed areas meanwhile.
bool area_list_changed(const std::vector<AreaRecord>& list, const Journal& journal) {
  return list.size() != journal.area_records;
}

// Looks again until FILES.QX holds no edit that Files.NEW lacks (false when
// its number of records changed): the save's own renames take long enough for
// a node's sysop to edit an area meanwhile.
bool catch_up(FileSystem& files, const Journal& journal, const std::vector<int>& sources,
              std::vector<AreaRecord>& written, DosFile& new_file, int& carried) {
  constexpr int LOOKS = 20;
  for (int look = 0; look < LOOKS; ++look) {
    const std::vector<AreaRecord> list = read_whole_list(files, AREA_FILE_NAME);
    if (area_list_changed(list, journal)) return false;
    const int now = carry_edits(list, sources, written, new_file);
    carried += now;
    if (now == 0) break;
  }
  return true;
}

struct Rewrite {
  bool all_renamed = true;    // false when a database file kept its .TMP name
  bool list_changed = false;  // FILES.QX's number of records changed
  int edits_carried = 0;
};

Rewrite rewrite_area_file(Console& console, FileSystem& files, const std::string& base,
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
  const std::vector<int> sources = new_list_sources(journal);
  std::vector<AreaRecord> written(sources.size());
  Rewrite rewrite;
  for (int position = 1; position <= static_cast<int>(sources.size()); ++position) {
    const int k = sources[position - 1];
    if (position <= last) {
      console.text_color(colour::White);
      console.write_number(position);
      console.write("\r");
      if (move_at[position] != nullptr &&
          !give_new_number(console, files, base, *move_at[position])) {
        rewrite.all_renamed = false;
      }
    }
    AreaRecord& record = written[position - 1];
    if (k != 0) read_area_record(old_file, k, record);
    write_area_record(new_file, position, record);
  }
  close_checked(old_file);
  rewrite.list_changed =
      !catch_up(files, journal, sources, written, new_file, rewrite.edits_carried);
  const std::string where = "close " + std::string(NEW_AREA_FILE_NAME);
  check(new_file.flush(), where);
  check(new_file.close(), where);
  return rewrite;
}

// The last look before the rename, into Files.NEW; the edits carried.
int carry_last_edits(Console& console, FileSystem& files, const Journal& journal,
                     const std::vector<int>& sources, std::vector<AreaRecord>& published) {
  const std::vector<AreaRecord> list = read_whole_list(files, AREA_FILE_NAME);
  if (area_list_changed(list, journal)) {
    // The database files carry their new numbers already: the save goes on.
    console.text_color(colour::Yellow);
    console.write("FILES.QX Changed Its Number Of Records: Edits Since Are Only In Files.Old");
    console.line_feed();
    return 0;
  }
  DosFile new_file = open_area_file(files, NEW_AREA_FILE_NAME);
  const int carried = carry_edits(list, sources, published, new_file);
  close_checked(new_file);
  return carried;
}

void publish_area_file(Console& console, FileSystem& files, const Journal& journal,
                       bool bbs_writing) {
  if (name_exists(files, NEW_AREA_FILE_NAME)) {
    if (name_exists(files, AREA_FILE_NAME)) {
      const std::vector<int> sources = new_list_sources(journal);
      std::vector<AreaRecord> published = read_whole_list(files, NEW_AREA_FILE_NAME);
      if (carry_last_edits(console, files, journal, sources, published) > 0) bbs_writing = true;
      // The previous list gets its second name before the new one takes its
      // first: no moment is without FILES.QX, and a node still writing the
      // old file writes into Files.Old, where the look after finds it.
      erase_if_exists(files, OLD_AREA_FILE_NAME);
      check(files.link(AREA_FILE_NAME, OLD_AREA_FILE_NAME), "link", AREA_FILE_NAME);
      check(files.replace(NEW_AREA_FILE_NAME, AREA_FILE_NAME), "rename", NEW_AREA_FILE_NAME);
      carry_edits_after_publishing(files, sources, published, bbs_writing);
    } else {
      check(files.rename(NEW_AREA_FILE_NAME, AREA_FILE_NAME), "rename", NEW_AREA_FILE_NAME);
    }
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

SaveOutcome carry_out_save(Console& console, FileSystem& files, const std::string& file_base_path,
                           Journal& journal) {
  // The journal marks the job: while it runs, no other program touches these
  // directories, so each is read once and its own renames keep it current.
  const auto pictures = files.hold_directory_pictures();
  SaveOutcome outcome;
  const auto undo_for_changed_list = [&] {
    undo_save(console, files, file_base_path, journal);
    outcome.area_list_changed = true;
    return outcome;
  };
  // Set when this run gave every database file its new number itself: then no
  // .TMP file of the save is left, and the directories need no second search.
  bool all_renamed_here = false;
  // Set when an edit of the BBS was carried: it may still be writing.
  bool bbs_writing = false;
  if (journal.phase == JournalPhase::moving) {
    if (area_list_changed(read_whole_list(files, AREA_FILE_NAME), journal)) {
      return undo_for_changed_list();
    }
    for (const AreaMove& move : journal.moves) {
      move_out_of_the_way(console, files, file_base_path, move);
    }
    flush_database_directories(files, file_base_path);
    enter_phase(files, journal, JournalPhase::renaming);
  }
  if (journal.phase == JournalPhase::renaming) {
    const Rewrite rewrite = rewrite_area_file(console, files, file_base_path, journal);
    if (rewrite.list_changed) return undo_for_changed_list();
    all_renamed_here = rewrite.all_renamed;
    bbs_writing = rewrite.edits_carried > 0;
    flush_database_directories(files, file_base_path);
    flush_directory(files, files.current_directory());
    enter_phase(files, journal, JournalPhase::publishing);
  }
  publish_area_file(console, files, journal, bbs_writing);
  if (!all_renamed_here) {
    outcome.rename_failed = rename_the_rest(console, files, file_base_path, journal);
    if (outcome.rename_failed) return outcome;
  }
  remove_journal(files);
  return outcome;
}

}  // namespace qx::pallidor
