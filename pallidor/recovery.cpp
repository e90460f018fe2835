// What the start does with a journal left by a run that did not end as it
// should: a crash, a power cut or a run-time stop. The deletions of a run that
// never saved are renamed back; an interrupted save is run on to its end, or,
// when it cannot be, undone. The operator reads what was done before the list
// appears. A journal that is damaged or stale (journal_checks.h) is never acted
// on: the start says so in one line and stops before it writes anything.
#include "pallidor/recovery.h"

#include "pallidor/database_files.h"
#include "pallidor/deletions.h"
#include "pallidor/journal.h"
#include "pallidor/journal_checks.h"
#include "pallidor/save.h"
#include "pallidor/status_line.h"
#include "platform/console/colours.h"
#include "platform/console/key_press.h"
#include "platform/files/run_time_error.h"

namespace qx::pallidor {
namespace {

void say(Console& console, int foreground, const std::string& text) {
  console.text_color(foreground);
  console.write(text);
  console.line_feed();
}

void finish_save(Console& console, PallidorState& state, FileSystem& files, Journal& journal) {
  say(console, colour::Yellow, "An Interrupted Save Is Completed...");
  console.text_color(colour::White);
  try {
    const SaveOutcome outcome = carry_out_save(console, files, state.file_base_path, journal);
    if (outcome.rename_failed) throw *outcome.rename_failed;
    if (outcome.area_list_changed) {
      say_area_list_changed(console);
      return;
    }
    say(console, colour::Yellow,
        "Save Completed: FILES.QX Holds The New Order, Files.Old The Previous One,");
    say(console, colour::Yellow, "And The Database Files Carry The New Area Numbers.");
  } catch (const RunTimeError& error) {
    // Once Files.NEW is complete only the last renames are left; going back
    // from there would undo a finished save, so such a stop stands, and the
    // journal with it: no new edit may start over a save still unfinished.
    if (journal.phase == JournalPhase::publishing) throw;
    console.line_feed();
    say(console, colour::LightRed, "The Save Cannot Be Completed: " + run_time_error_line(error));
    undo_save(console, files, state.file_base_path, journal);
    say(console, colour::Yellow,
        "Save Undone: FILES.QX Is Unchanged And Every Database File Is Back");
    say(console, colour::Yellow, "Under Its Old Number.");
  }
}

// Nothing is written: the journal stays for the sysop, and the start ends as a
// run-time stop on it, before any later step can act on it.
[[noreturn]] void refuse_journal(Console& console, JournalFit fit) {
  say(console, colour::Yellow, journal_refusal_line(AREA_LIST_JOURNAL_NAME, fit));
  stop_on_refused_journal(AREA_LIST_JOURNAL_NAME);
}

}  // namespace

bool recover_interrupted_run(Console& console, PallidorState& state, FileSystem& files) {
  const FoundJournal<Journal> found = read_journal(files);
  if (found.found != JournalFound::none) {
    const JournalFit fit = found.found == JournalFound::damaged
                               ? JournalFit::damaged
                               : check_journal(files, state.file_base_path, found.journal);
    if (fit != JournalFit::fits) refuse_journal(console, fit);
  }
  // A new version that a stop caught before it was published says nothing the
  // published one does not.
  erase_if_exists(files, AREA_LIST_JOURNAL_WORK_NAME);
  if (found.found == JournalFound::none) return false;
  Journal journal = found.journal;
  console.text_color(colour::Yellow);
  console.write_char(SQUARE);
  say(console, colour::Yellow, " The Last Run Of Pallidor Did Not End Normally (Files.JNL Found)");
  if (journal.phase == JournalPhase::editing) {
    const int restored =
        restore_deleted_files(console, files, state.file_base_path, journal.deletions);
    remove_journal(files);
    say(console, colour::Yellow,
        "It Ended Without Saving: " + std::to_string(restored) +
            " Database Files Of Its Deleted Areas Renamed Back.");
  } else {
    finish_save(console, state, files, journal);
  }
  say(console, colour::White, "Press Any Key To Continue");
  (void)read_key_press(console);
  return true;
}

}  // namespace qx::pallidor
