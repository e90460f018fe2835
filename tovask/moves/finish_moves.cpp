#include "tovask/moves/finish_moves.h"

#include "platform/files/checked_steps.h"
#include "platform/files/file_search.h"
#include "platform/files/run_time_error.h"
#include "tovask/moves/database_update.h"
#include "tovask/moves/give_back.h"
#include "tovask/moves/move_records.h"

namespace qx::tovask {
namespace {

bool only_in_target(FileSystem& files, const FileMove& move) {
  return !name_exists(files, move.source_name()) && name_exists(files, move.target_name());
}

// The source whole (it is deleted only after a whole copy), so a name at the
// target as well is a copy cut short, or the second name of a rename.
void remove_second_names(BbsFiles& bbs, std::span<const FileMove> moves) {
  FileSystem& files = bbs.files();
  for (const FileMove& move : moves) {
    if (move.stage != MoveStage::moving || !name_exists(files, move.source_name()) ||
        !name_exists(files, move.target_name())) {
      continue;
    }
    check(files.remove(move.target_name()), "erase", move.target_name());
    flush_directory(files, move.target_path);
  }
}

// The database steps of the moved files finished, or done again in order
// when nothing of one is in the target; false once one fails, its file turned
// to returning in a new journal.
bool redo_database_steps(BbsFiles& bbs, std::vector<FileMove>& moves) {
  for (FileMove& move : moves) {
    if (move.stage != MoveStage::moving || !only_in_target(bbs.files(), move) ||
        finish_move_records(bbs, move)) {
      continue;
    }
    // Read again as the journal holds it, not as the step cut short left it.
    restore_move_records(bbs, std::span(&move, 1));
    const RecordResult result =
        transfer_file_records(bbs.db, move.source_area, move.target_area, move.record);
    if (result.done()) continue;
    move.stage = MoveStage::returning;
    write_move_journal(bbs, journal_of_moves(moves));
    return false;
  }
  return true;
}

// The steps of the files that are not moved undone, the last first: those
// back in the source, and (cutting nothing) those in neither directory.
void undo_database_steps(BbsFiles& bbs, const std::vector<FileMove>& moves) {
  FileSystem& files = bbs.files();
  for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
    if (move->stage == MoveStage::moving && only_in_target(files, *move)) continue;
    const bool nowhere =
        !name_exists(files, move->source_name()) && !name_exists(files, move->target_name());
    restore_move_records(bbs, std::span(&*move, 1), nowhere ? Undo::never_cut : Undo::cut_when_last);
  }
}

std::string area_text(AreaNumber area) {
  return "Area " + std::to_string(value_of(area));
}

// One file by its name, more by their count.
std::string files_text(const std::vector<std::string>& names, const char* one, const char* more) {
  if (names.size() == 1) return names.front() + one;
  return std::to_string(names.size()) + " Files" + more;
}

}  // namespace

FinishedMoves where_moves_end(FileSystem& files, std::span<const FileMove> moves) {
  const FileMove& first = moves.front();
  FinishedMoves ends{first.source_area, first.target_area, {}, {}, {}};
  for (const FileMove& move : moves) {
    const bool in_target = name_exists(files, move.target_name());
    if (name_exists(files, move.source_name()) ||
        (move.stage == MoveStage::returning && in_target)) {
      ends.stayed.push_back(move.file_name);
    } else if (in_target) {
      ends.moved.push_back(move.file_name);
    } else {
      ends.missing.push_back(move.file_name);
    }
  }
  return ends;
}

FinishedMoves finish_file_moves(BbsFiles& bbs, std::vector<FileMove> moves) {
  FileSystem& files = bbs.files();
  bool done = false;
  while (!done) {
    for (const FileMove& move : moves) {
      if (move.stage == MoveStage::returning) return_file(bbs, move);
    }
    remove_second_names(bbs, moves);
    undo_database_steps(bbs, moves);
    done = redo_database_steps(bbs, moves);
  }
  const FileMove& first = moves.front();
  const FinishedMoves finished = where_moves_end(files, moves);
  // Undoing flushed what it wrote; the moves done again need their renames
  // and database steps on disk, the target's directory before the source's:
  // a power cut between the two leaves a file under both names, never under
  // neither.
  if (!finished.moved.empty()) {
    flush_directory(files, first.target_path);
    flush_directory(files, first.source_path);
    flush_move_records(bbs, first);
  }
  return finished;
}

std::string finished_moves_line(const FinishedMoves& finished) {
  std::string parts;
  const auto add = [&](const std::string& part) { parts += (parts.empty() ? "" : ", ") + part; };
  for (const std::string& name : finished.missing) add(name + " Is In Neither Directory");
  if (!finished.moved.empty()) {
    add(files_text(finished.moved, " Is", " Are") + " Now In " + area_text(finished.target_area));
  }
  if (!finished.stayed.empty()) {
    add(files_text(finished.stayed, " Stays", " Stay") + " In " + area_text(finished.source_area));
  }
  const char* what = !finished.missing.empty() ? "A Move Was Interrupted: "
                     : !finished.moved.empty() ? "A Move Was Completed: "
                                               : "A Move Was Undone: ";
  return what + parts;
}

}  // namespace qx::tovask
