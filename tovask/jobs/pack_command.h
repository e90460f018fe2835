// tovask /PACK ALL|AREAS: packs each area as P in the picker does, without the
// screens. An area without records marked deleted is left as it was. One line
// per area on standard output, in the order asked (ALL: FILES.QX order):
//
//   Area 3  New Uploads  packed: 120 records kept, 4 dropped
//   Area 4  Games  left as it was: no deleted records
//   Area 5  Shareware CD  refused: on a CD-ROM
//   Area 6  Docs  refused: no HDR file C:\QX\FDB\HDR\FDB6.HDR
//   Area 8  Misc  refused: error 5 at replace C:\QX\FDB\HDR\FDB8.HDR
//   Area 1  Uploads  the BBS is writing to area 1: not packed, try again later
//
// then "2 packed, 1 left as it was, 3 refused". A refused area's line is on
// standard error too. A range passes over the unused areas in it; an area
// named alone must be in use, or the job does not start. With --dry-run the same lines
// say "would be packed", nothing is written and no lock is taken.
//
// The areas to pack are packed in batches under one journal each, so the
// lines of a batch come once it is published.
#pragma once

#include "tovask/jobs/command_line.h"
#include "tovask/jobs/job_context.h"

namespace qx::tovask {

int run_pack_command(JobContext& job, const ScriptedCommand& command);

}  // namespace qx::tovask
