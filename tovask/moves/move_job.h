// What a move needs to know of its two areas, named once: the area, its
// directory and the drive that directory is on, read from FILES.QX when the
// move starts.
#pragma once

#include <string>

#include "common/numbers.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

struct AreaPlace {
  AreaNumber area = AreaNumber::none;
  std::string directory;    // the area's file_path, ending with a backslash
  char drive_letter = '?';  // drive_letter_of that path

  std::string file(const std::string& name) const { return directory + name; }
};

struct MoveJob {
  AreaPlace source;
  AreaPlace target;
  // The move of tagged files also looks for the name in the target after a
  // file found no room there, and marks the source record N when it is taken.
  bool marks_taken_names_without_room = false;
};

// Both areas' FILES.QX records; a read that fails is a run-time stop.
MoveJob read_move_job(BbsFiles& bbs, AreaNumber source, AreaNumber target);

}  // namespace qx::tovask
