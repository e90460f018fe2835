/*
 * Gives a job string streams in place of the standard ones and splits the captured output into its
 * heading and the rest. lines() and has_line() work on that rest, so neither finds the heading.
 */
#include "tovask/tests/script_run.h"

#include <algorithm>
#include <sstream>

#include "platform/console/program_definition.h"
#include "tests/support/job_heading_split.h"
#include "tovask/jobs/scripted_jobs.h"

namespace qx::tovask::testing {

std::vector<std::string> ScriptRun::lines() const {
  std::vector<std::string> lines;
  std::istringstream in(out);
  // Text without a final newline still yields its last line, a final newline adds no empty one,
  // and empty output gives no lines.
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

bool ScriptRun::has_line(const std::string& line) const {
  const std::vector<std::string> all = lines();
  return std::find(all.begin(), all.end(), line) != all.end();
}

ScriptRun run_script(Process& process, std::vector<std::string> arguments,
                     const std::string& input, bool err_is_terminal) {
  process.arguments = std::move(arguments);
  std::ostringstream out, err;
  std::istringstream in(input);
  PlainStreams streams{out, err, in, err_is_terminal};
  ScriptRun run;
  run.exit_code = run_scripted_job(process, streams);
  qx::testing::JobOutput report = qx::testing::split_job_heading(out.str());
  run.heading = std::move(report.heading);
  run.out = std::move(report.rest);
  run.err = err.str();
  return run;
}

}  // namespace qx::tovask::testing
