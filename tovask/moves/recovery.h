// What a start of tovask does with a journal (move_journal.h) left by a run
// that did not end as it should: a crash, a power cut or a run-time stop.
//
//   a move, or a batch  each file where it is (finish_moves.h): still in the
//                        source, its move is undone; only in the target, its
//                        database step is done again; "returning", it is
//                        given back to the end.
//   a pack, "packing"    the working files go; the database is as it was,
//                        with what the BBS appended since.
//   a pack, "publishing" the working files still there are published, with
//                        the records the BBS appended to the old files after
//                        the pack's last look behind their own.
//   a batch of packs     each of its areas as its one pack would be.
//
// The operator reads one line saying what was done; then the journal goes.
// A journal that is damaged, or stale (journal_checks.h), is left in place: the
// start says so in one line and stops before it writes anything.
#pragma once

#include <string>
#include <vector>

#include "common/journal_refusal.h"
#include "platform/console/console.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

// What a start will do with the journal on disk, decided by reading alone; the
// start acts on this very decision, and /CHECK and /FIX show it, so what they
// say cannot part from what the start does.
struct JournalDecision {
  enum Action { none, refuse, finish, undo };
  Action action = none;
  JournalFit fit = JournalFit::fits;  // refused: damaged or stale
  // The start's line: why it refuses, or what it will have done (a move whose
  // step fails again as it is done is given back instead).
  std::string line;
  std::vector<AreaNumber> packed;  // the areas of a pack it finishes or undoes
};

JournalDecision decide_on_journal(BbsFiles& bbs);

struct JobRecovery {
  enum Outcome { none, refused, finished };
  Outcome outcome = none;
  std::string line;  // what was done, or why the journal was refused
};

// Finishes a journal left on disk, drawing nothing. A refused journal (damaged
// or stale) is left as it is and nothing is written.
JobRecovery finish_interrupted_job(BbsFiles& bbs);

// The same at a start of the screens: the line, then a key. A refused journal
// ends the start as a run-time stop. True when a journal was finished.
bool recover_interrupted_job(BbsFiles& bbs, Console& console);

}  // namespace qx::tovask
