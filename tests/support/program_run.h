// Runs a built program as a child process without a terminal: arguments, a
// working directory, an environment and standard input of the test's
// choosing (nothing inherited), standard output and standard error caught
// apart.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qx::testing {

struct ProgramRun {
  int exit_code = -1;  // 128 + signal when a signal ended it
  std::string heading;  // a tovask job's first line (job_heading_split.h); else empty
  std::string out;      // standard output after that heading
  std::string err;
};

// Where standard output or standard error goes: caught for the test, a full
// disk (/dev/full), or a pipe whose reader is gone.
enum class Sink { captured, full_disk, closed_pipe };

struct RunOptions {
  std::vector<std::string> arguments;
  std::filesystem::path directory;                 // the working directory; empty: the test's own
  std::map<std::string, std::string> environment;  // the whole environment
  std::string input;  // standard input, read to its end (never the test's own)
  Sink out = Sink::captured;
  Sink err = Sink::captured;
};

ProgramRun run_program(const std::string& program, const RunOptions& options);

}  // namespace qx::testing
