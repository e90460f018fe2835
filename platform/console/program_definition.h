// What the shared main needs to know of a program: its name, its --help text,
// the interactive program and, for a program that has one, a job that writes
// plain text without a terminal.
#pragma once

#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "platform/console/console.h"
#include "platform/files/process.h"

namespace qx {

using ProgramBody = int (*)(Console& console, Process& process);

// Where a plain job writes and reads: its report on `out`, what went wrong on
// `err`, an answer from `in`. A progress line on `err` is for a person watching,
// so only when `err` is a terminal; a question waits for one only when `in` is.
struct PlainStreams {
  std::ostream& out;
  std::ostream& err;
  std::istream& in;
  bool err_is_terminal = false;
  bool in_is_terminal = false;
};

// A job that writes plain text instead of opening the screens: returns its exit
// code, or nullopt when the arguments do not ask for it. It runs without a
// terminal.
using PlainJob = std::optional<int> (*)(Process& process, PlainStreams& streams);

struct ProgramDefinition {
  std::string_view name;   // "tovask": the --version line and the manual page
  std::string_view usage;  // the program's own part of --help: synopsis, purpose, switches
  ProgramBody body;        // the interactive program
  PlainJob plain_job = nullptr;
};

// What the first argument asks of the shared main before anything else.
enum class InfoRequest { none, help, version };
InfoRequest info_request(int argc, char** argv);

// The whole --help text: the program's usage, the options and environment
// variables every program knows, and where to read more.
std::string help_text(const ProgramDefinition& program);

// "tovask 2.00": the version the titles show.
std::string version_line(const ProgramDefinition& program);

}  // namespace qx
