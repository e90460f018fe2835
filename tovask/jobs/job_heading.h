// The first line of a job's report: when it started and what ran, so that a
// log that every night's run appends to tells one night from the next.
//
//   2025-01-05 04:30:01 tovask /MOVE 23 2 '*.ZIP'
//
// Local time, as cron and the sysop read it; each argument as a shell would
// take it back, quoted where it has to be.
#pragma once

#include <ctime>
#include <string>
#include <vector>

namespace qx::tovask {

std::string job_heading(const std::vector<std::string>& arguments, std::time_t started);

}  // namespace qx::tovask
