// /LIST without a terminal (cron, a script): the same Tovask.Lst, byte for
// byte, as in the terminal, with the job's lines on standard output instead of
// the screen's:
//
//   40 areas listed in Tovask.Lst
//
// A file that cannot be read or written stops it with the run-time error line
// and that DOS code, as in the terminal.
#pragma once

#include "tovask/jobs/job_context.h"

namespace qx::tovask {

int run_list_command(Process& process, PlainStreams& streams);

}  // namespace qx::tovask
