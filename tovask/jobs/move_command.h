// tovask /MOVE FROM TO NAME...: every file of area FROM whose name matches a
// NAME (DOS wildcards as the F search takes them, but blind to case) moves to
// area TO as the move of tagged files moves it: a rename or the block copy,
// the database step, the room check, a name taken in TO skipped with the
// source record marked N, the same journal. Records marked deleted are not
// files of the area any more and are passed over. Then FROM is packed, as
// after a move on the screens. One line per file on standard output:
//
//   DOOM.ZIP  moved (renamed)
//   QUAKE.ZIP  moved (copied)
//   README.TXT  skipped: the name is taken in area 4; its record is marked N
//   BIG.ARJ  skipped: no room on drive D:
//
// then the pack's line for FROM and "2 files moved, 2 skipped". A skipped
// file's line is on standard error too, and so is a NAME that matches no file
// ("*.LZH  matches no file in area 23", first), which makes the exit code 1.
// With --dry-run
// each line says what would happen ("would be moved (renamed)"), from the same
// checks, and nothing is written.
#pragma once

#include "tovask/jobs/command_line.h"
#include "tovask/jobs/job_context.h"

namespace qx::tovask {

int run_move_command(JobContext& job, const ScriptedCommand& command);

}  // namespace qx::tovask
