// Finishing the file moves of one journal (a single move or a batch), the same
// for a start that finds the journal and for a run whose database step failed:
//
//   "returning"  the file goes back to the source directory (give_back.h).
//   "moving"     the file still in the source stays there: whatever stands at
//                the target is a copy cut short or the second name of a
//                rename, and goes. The file only in the target is moved: its
//                database step is done again.
//
// The files that are not moved have their steps undone first, the last
// first (move_records.h: only what is provably the batch's own goes, and a
// file found in neither directory cuts nothing). A moved file whose live
// record is in the target keeps it (a move of IDX records cut short is
// finished); one with nothing there has its step done again, in the journal's
// order. A step that fails again turns its file to "returning" in a new
// version of the journal, and the finishing starts over. Nothing is left
// unflushed.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "tovask/moves/move_journal.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

// Where the files of the journal ended, by name.
struct FinishedMoves {
  AreaNumber source_area = AreaNumber::none;
  AreaNumber target_area = AreaNumber::none;
  std::vector<std::string> moved;    // now in the target, with their records
  std::vector<std::string> stayed;   // in the source, with their records as they were
  std::vector<std::string> missing;  // in neither directory, their records as they were
};

// Where the files of `moves` end once finished, told by reading their names
// alone: a file in the source, or one being given back, stays; one only in the
// target (moving) is moved; one in neither directory is missing. The start's
// finishing reports the same once it is done, so a look ahead (/CHECK) says
// what the start will say, unless a step fails again as it is done.
FinishedMoves where_moves_end(FileSystem& files, std::span<const FileMove> moves);

// Finishes `moves` (one journal's, all of one source and target); the journal
// stays for the caller to remove.
FinishedMoves finish_file_moves(BbsFiles& bbs, std::vector<FileMove> moves);

// What a start says of it: "A Move Was Completed: FILE.ZIP Is Now In Area 2".
std::string finished_moves_line(const FinishedMoves& finished);

}  // namespace qx::tovask
