// The shared main() of the three programs. It answers --help, -h and --version
// on standard output before anything else (no terminal, no file touched), then
// refuses an argument the program does not take (its line and the usage on
// standard error, exit code 2), builds the process environment (drive map,
// current directory, QX_FAULT), runs the program's plain-text job when the
// arguments ask for one, and otherwise the interactive program in the terminal.
// On a RunTimeError it restores the terminal (when there is one) first, then
// writes the run-time error line, and under it what to do when a setting is
// the cause, and exits with its code. The terminal is restored on every exit.
// Output that did not reach its file ends the run with a message on standard
// error and exit code 74 (EX_IOERR).
#pragma once

#include "platform/console/program_definition.h"

namespace qx {

int program_main(int argc, char** argv, const ProgramDefinition& program);

}  // namespace qx
