// The run-time stop: a failed file operation for which the program has no
// message of its own ends the program with "Runtime error <code> at <where>".
#pragma once

#include <string>
#include <string_view>

#include "platform/files/dos_error.h"

namespace qx {

struct RunTimeError {
  DosCode code;
  std::string where;  // the operation and the DOS path, e.g. "read Files.QX"
};

// A deliberate end of the program after it has shown its own message (DOS Halt).
struct Halt {
  int exit_code;
};

// Throws RunTimeError{code, where} unless code is DOS_OK.
void check(DosCode code, const std::string& where);
// The same with `where` made of the step and the path ("read" and
// "C:\QX\Files.QX"), only when the code is not DOS_OK: a check that passes
// costs no string, in a loop over a thousand records either.
void check(DosCode code, std::string_view step, std::string_view path);

// "Runtime error <code> at <where>" without a line end.
std::string run_time_error_line(const RunTimeError& error);

}  // namespace qx
