// tovask's plain-text jobs for scripts and cron: /CHECK, /PACK, /MOVE and /FIX,
// without the screens. See command_line.h for the arguments and each job's
// header for its lines.
#pragma once

#include <optional>

#include "platform/console/program_definition.h"

namespace qx::tovask {

// The shared main's plain job: nullopt when no argument asks for one of them.
// Arguments it refuses are a message and the usage line on standard error and
// exit code 2; a run-time stop after the job started is its line on standard
// error and exit code 1.
std::optional<int> run_scripted_job(Process& process, PlainStreams& streams);

}  // namespace qx::tovask
