// What the shared main needs to know of a program: its name, its --help text,
// the arguments it takes, the interactive program and, for a program that has
// one, a job that writes plain text without a terminal.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/console.h"
#include "platform/files/process.h"
#include "platform/files/run_time_error.h"

namespace qx {

using ProgramBody = int (*)(Console& console, Process& process);

// Where a plain job writes and reads: its report on `out` (the log), what went
// wrong on `err` (what cron mails), an answer from `in`. A progress line on
// `err` is for a person watching, so only when `err` is a terminal; a question
// waits for one only when `in` is.
struct PlainStreams {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
  bool err_is_terminal = false;
  bool in_is_terminal = false;
  // The two are one file (a terminal, or a log that takes both): a line of
  // what went wrong is written there once.
  bool err_is_out = false;
  // The screens could start here (a terminal that places the cursor).
  bool screens_possible = false;

  // A line of what was refused, skipped or failed: in the log, and in what
  // cron mails.
  void problem(std::string_view line) {
    out << line << '\n';
    if (!err_is_out) err << line << '\n';
  }
};

// A job that writes plain text instead of opening the screens: returns its exit
// code, or nullopt when the arguments do not ask for it. It runs without a
// terminal.
using PlainJob = std::optional<int> (*)(Process& process, PlainStreams& streams);

// Why the command line was refused before anything started: the line naming
// the argument, and the usage to show under it (empty: the program's synopsis).
struct ArgumentRefusal {
  std::string line;
  std::string usage;
};

// The program's own reading of its arguments; nullopt when it takes them.
using ArgumentCheck = std::optional<ArgumentRefusal> (*)(const std::vector<std::string>& arguments);

// What the sysop can do about a run-time stop whose cause is a setting (QX,
// QX_DRIVES, the current directory), for a second line under it; nullopt
// when nothing in the settings explains it.
using StopAdvice = std::optional<std::string> (*)(const RunTimeError& stop, const Process& process,
                                                  std::string_view program);

// The program's parts of --help, each a run of whole lines.
struct ProgramHelp {
  std::string_view synopsis;     // "Usage: tovask ..." and its other forms
  std::string_view description;  // what it does, and its switches
  std::string_view options;      // its own options, under the heading every program has
  std::string_view exit_status;  // what each exit code means
};

// The exit codes of a program that has only its screens.
inline constexpr std::string_view SCREENS_EXIT_STATUS =
    "  0   normal end\n"
    "  2   an argument was refused, or there is no terminal for the screens\n"
    "  74  standard output or standard error could not be written\n"
    "  75  another program holds the BBS; try again later\n"
    "  N   stopped at \"Runtime error N\" (a DOS code: 2 file not found,\n"
    "      3 path not found, 5 access denied, 101 disk write error ...)\n";

struct ProgramDefinition {
  std::string_view name;  // "tovask": the --version line and the manual page
  ProgramHelp help;
  ProgramBody body;       // the interactive program
  PlainJob plain_job = nullptr;
  // nullptr: the program takes no switch and no option (a word is left to it).
  ArgumentCheck check_arguments = nullptr;
  StopAdvice advice = nullptr;
};

// What the first argument asks of the shared main before anything else.
enum class InfoRequest { none, help, version };
InfoRequest info_request(int argc, char** argv);

// The whole --help text: the program's usage, the options and environment
// variables every program knows, and where to read more.
std::string help_text(const ProgramDefinition& program);

// "tovask 2.00": the version the titles show.
std::string version_line(const ProgramDefinition& program);

// The refusal of an argument the program does not take, or nullopt.
std::optional<ArgumentRefusal> refuse_arguments(const ProgramDefinition& program,
                                                const std::vector<std::string>& arguments);

// What a refusal prints on standard error: its line, the usage (the
// synopsis of --help when the refusal names none) and where to read more.
std::string refusal_text(const ProgramDefinition& program, const ArgumentRefusal& refusal);

}  // namespace qx
