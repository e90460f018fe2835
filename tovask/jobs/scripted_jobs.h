// tovask's plain-text jobs for scripts and cron: /CHECK, /PACK, /MOVE and /FIX,
// and /LIST where the screens cannot start. See command_line.h for the
// arguments and each job's header for its lines; the first line of each is
// job_heading's. A line of what was refused, skipped or failed goes to
// standard output (the log) and standard error (what cron mails).
#pragma once

#include <optional>

#include "platform/console/program_definition.h"

namespace qx::tovask {

// The shared main's plain job: nullopt when the arguments ask for the screens
// (or /LIST, and a terminal is there). Arguments it refuses are a message and
// the usage line on standard error and exit code 2; a run-time stop after a
// writing job started is its line and exit code 1.
std::optional<int> run_scripted_job(Process& process, PlainStreams& streams);

}  // namespace qx::tovask
