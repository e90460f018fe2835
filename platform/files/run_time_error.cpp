// The run-time stop: turning a failed file operation into RunTimeError, and
// the line a program prints for it before it ends.
#include "platform/files/run_time_error.h"

namespace qx {

void check(DosCode code, const std::string& where) {
  if (code != DOS_OK) throw RunTimeError{code, where};
}

void check(DosCode code, std::string_view step, std::string_view path) {
  if (code != DOS_OK) throw RunTimeError{code, std::string(step).append(" ").append(path)};
}

std::string run_time_error_line(const RunTimeError& error) {
  return "Runtime error " + std::to_string(error.code) + " at " + error.where;
}

}  // namespace qx
