// The journal that makes deletions and saves safe against a crash.
//
// Design. Files.JNL, a small text file next to FILES.QX, says what the run has
// set in motion on disk. It is never edited in place: each new version is written
// whole to Files.JNT and published over Files.JNL by FileSystem::replace (the
// file flushed, one rename, the directory flushed), so Files.JNL is always one complete version. It
// is written before the step it covers:
//
//   editing     before each confirmed deletion renames files to .DEL: every
//               deletion of the run with the kinds it sets aside.
//   moving      before the first rename of a save: the deletions, the new order
//               (old number at every position) and the moves (old number, new
//               number, the kinds whose files exist).
//   renaming    once every move has its .TMP names, before the first .TMP file
//               takes its new number and Files.NEW is written.
//   publishing  once Files.NEW is complete and flushed, before Files.QX becomes
//               Files.Old and Files.NEW becomes Files.QX; then every .TMP file
//               that did not take its new number in the renaming phase (its
//               rename failed) is renamed again. The journal stays until all are.
//
// A journal is only as good as the order of its flushes: before the journal
// moves to the next phase, every directory whose entries the phase changed is
// flushed (the renames of a phase, Files.NEW), and the renames back of a restore
// are flushed before the journal goes, so that a power cut never leaves a
// journal that says more was done than the disk holds.
//
// Every step is a rename (or the rewriting of Files.NEW from Files.QX, which stays
// the previous file until the publishing phase), and a rename whose source is gone
// and whose target exists counts as done, so any step can be run again. The phase
// says which renames are still to come: within a phase the sources of its renames
// are names no other step of that phase produces. A completed save or restore
// removes the journal as its last step. On the next start a journal left behind
// is finished: an editing journal by renaming the deletions back, a save journal
// by running the save on from its phase, or, when that fails, by undoing its
// renames in reverse phase order and renaming the deletions back. That recovery
// lives in recovery.h (recover_interrupted_run); the save's passes in save.h.
//
// Every version also says how many records FILES.QX had when the run read it,
// and with its phase and its items which database files it expects, so that a
// start can tell a journal of this BBS from one restored from an older backup
// or brought from another BBS (journal_checks.h), and leave such a one alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/bbs_file_names.h"
#include "common/journal_file.h"
#include "pallidor/pallidor_state.h"
#include "platform/files/file_system.h"

namespace qx::pallidor {

enum class JournalPhase { editing, moving, renaming, publishing };

// An area that changes its number: its files go from old number to .TMP to the
// new number (its position).
struct AreaMove {
  AreaNumber from = AreaNumber::none;
  int to_position = 0;
  std::vector<DatabaseKind> kinds;
};

struct Journal {
  JournalPhase phase = JournalPhase::editing;
  uint64_t area_records = 0;  // FILES.QX's records when the run read it
  std::vector<Deletion> deletions;
  std::vector<AreaNumber> order;  // the old number at positions 1, 2, ...
  std::vector<AreaMove> moves;
};

// The editing journal of a run that read `area_records` records of FILES.QX.
Journal editing_journal(uint64_t area_records, const std::vector<Deletion>& deletions);

std::string journal_text(const Journal& journal);
// nullopt when the text is not a complete journal.
std::optional<Journal> parse_journal(std::string_view text);

// Writes, flushes and publishes a new version; a failure is a run-time stop.
void write_journal(FileSystem& files, const Journal& journal);
// The longest journal text this program writes: a longer Files.JNL is
// damaged and not read.
uint64_t largest_journal_bytes();
// The journal left on disk, read only; a failed read is a run-time stop.
FoundJournal<Journal> read_journal(FileSystem& files);
// The last step of a save or a restore; the removal is flushed, and a failure
// is a run-time stop.
void remove_journal(FileSystem& files);

}  // namespace qx::pallidor
