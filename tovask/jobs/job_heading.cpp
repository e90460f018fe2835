/*
 * Builds a report's heading from the local start time, the program's name and the arguments, each
 * passed through shell_word so that the line can be pasted back into a shell.
 */
#include "tovask/jobs/job_heading.h"

#include <algorithm>
#include <string_view>

namespace qx::tovask {
namespace {

bool safe_unquoted(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("/_.,:=+@%-").find(c) != std::string_view::npos;
}

std::string shell_word(const std::string& argument) {
  // An empty argument must reach the quoting and come out as '', or it would vanish from the line.
  if (!argument.empty() && std::all_of(argument.begin(), argument.end(), safe_unquoted)) {
    return argument;
  }
  std::string quoted(1, '\'');
  for (char c : argument) {
    if (c == '\'') {
      // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one added
      // and a new one opened: A'B becomes 'A'\''B'.
      quoted.append("'\\''");
    } else {
      quoted.push_back(c);
    }
  }
  quoted.push_back('\'');
  return quoted;
}

}  // namespace

std::string job_heading(const std::vector<std::string>& arguments, std::time_t started) {
  std::tm local{};
  localtime_r(&started, &local);
  char when[32];
  const size_t length = std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  std::string line(when, length);
  line += " tovask";
  for (const std::string& argument : arguments) line.append(" ").append(shell_word(argument));
  return line;
}

}  // namespace qx::tovask
