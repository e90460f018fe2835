// tovask /FIX: reads the file base as /CHECK does, prints the plan of the
// repairs that lose no file and no record (fix_plan.h), lists what it leaves
// to the sysop, and makes the repairs only once the plan is confirmed: asked
// on the terminal (default No), or --yes for scripts. --dry-run prints the
// plan and changes nothing.
//
//   Plan, 2 repairs:
//     1. Area 4  C:\QX\FDB\IDX\FDB4.IDX  5 records, the HDR file has 7: add 2 empty records
//     2. Area 4  C:\FILES\GAMES\DOOM.ZIP  record 3: not in the area's directory: mark the record M
//   Left to the sysop, 1 problem:
//     Area 5  C:\QX\FDB\HDR\FDB5.HDR  record 2: the name "A/B" is not a plain DOS file name
//   1 note: tovask /CHECK lists it
//   Make these 2 repairs? [y/N]
//
// then "done 1", "done 2" (or "failed 2: <why>") and "2 repairs made, 0
// failed, 1 problem left to the sysop". What is left to the sysop and a
// failed repair's line are on standard error too. The lock is held from before
// the base is read to the end, so no program of ours changes the base between
// the plan and its making; the BBS itself works on, so each repair looks
// again at what it mends first, and one whose finding is gone meanwhile says
// "gone 2: ..." and is left alone (fix_repairs.h says how each repair
// survives a crash or power cut).
//
// Exit code 0 when every repair was made and nothing is left; 1 when a
// repair failed, the plan was not confirmed, or problems are left.
#pragma once

#include "tovask/jobs/command_line.h"
#include "tovask/jobs/job_context.h"

namespace qx::tovask {

int run_fix_command(JobContext& job, const ScriptedCommand& command);

}  // namespace qx::tovask
