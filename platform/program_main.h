// The shared main() of the three programs: builds the process environment (drive
// map, current directory, QX_FAULT) and the terminal console, runs the program,
// and on a RunTimeError restores the terminal first, then writes the run-time
// error line and exits with its code. The terminal is restored on every exit.
#pragma once

#include "platform/console.h"
#include "platform/process.h"

namespace qx {

using ProgramBody = int (*)(Console& console, Process& process);

int program_main(int argc, char** argv, ProgramBody body);

}  // namespace qx
