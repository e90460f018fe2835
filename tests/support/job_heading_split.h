// A tovask job's report opens with its heading, "2025-01-05 04:30:01 tovask
// /PACK ALL" (when it ran, what ran). Tests of what a job did look at the
// lines after it; tests of the heading look at it apart.
#pragma once

#include <string>

namespace qx::testing {

struct JobOutput {
  std::string heading;  // empty when the first line is no job heading
  std::string rest;     // what follows it (all of it when there is none)
};

JobOutput split_job_heading(const std::string& out);

// "tovask /PACK ALL" of a heading, without its date and time; empty when the
// line is no heading.
std::string heading_command(const std::string& heading);

}  // namespace qx::testing
