// A job for scripts (/PACK, /MOVE, /FIX, /CHECK) run in this process on a
// test's BBS, with what it wrote on each stream.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/files/process.h"

namespace qx::tovask::testing {

struct ScriptRun {
  std::optional<int> exit_code;  // nullopt: the arguments asked for no such job
  std::string heading;           // the report's first line, when and what ran
  std::string out;               // the report after its heading
  std::string err;

  std::vector<std::string> lines() const;  // standard output's lines
  bool has_line(const std::string& line) const;
};

// `input` is what standard input holds (an answer to /FIX's question);
// `err_is_terminal` makes standard error pass for a terminal.
ScriptRun run_script(Process& process, std::vector<std::string> arguments,
                     const std::string& input = "", bool err_is_terminal = false);

}  // namespace qx::tovask::testing
