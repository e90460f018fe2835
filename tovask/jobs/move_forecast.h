// What a move of files would do, told without doing it, for /MOVE --dry-run:
// the checks the move makes before a file leaves (the file in the source
// directory, room on the target drive, the name free in the target), with the
// room and the names taken by the files forecast before it.
#pragma once

#include <set>
#include <string>

#include "tovask/tables/bbs_files.h"
#include "tovask/tables/file_table.h"
#include "tovask/moves/move_job.h"
#include "tovask/moves/move_watcher.h"

namespace qx::tovask {

struct MoveForecast {
  MoveOutcome outcome = MoveOutcome::renamed;
  bool name_taken = false;  // also with no_room: the source record would be marked N
};

class MoveForecaster {
 public:
  MoveForecaster(BbsFiles& bbs, const MoveJob& job);
  // Reads, never writes; a file forecast to move counts against the room left
  // and takes its name in the target.
  MoveForecast next(const FileEntry& file);

 private:
  BbsFiles& bbs_;
  const MoveJob& job_;
  int64_t free_;
  std::set<std::string> names_placed_;
};

}  // namespace qx::tovask
