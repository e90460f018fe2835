/*
 * Cuts a report at its first newline when the line before it is a heading, and takes the command
 * out of such a heading.
 */
#include "tests/support/job_heading_split.h"

#include <regex>

namespace qx::testing {
namespace {

// Group 2 is the command, with its arguments if there are any.
const std::regex HEADING(R"(^(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d) (tovask( .*)?)$)");

}  // namespace

JobOutput split_job_heading(const std::string& out) {
  const size_t end = out.find('\n');
  if (end == std::string::npos || !std::regex_match(out.substr(0, end), HEADING)) return {"", out};
  return {out.substr(0, end), out.substr(end + 1)};
}

std::string heading_command(const std::string& heading) {
  std::smatch match;
  if (!std::regex_match(heading, match, HEADING)) return {};
  return match[2].str();
}

}  // namespace qx::testing
