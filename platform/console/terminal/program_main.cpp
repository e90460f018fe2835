// The shared main() of the programs: --help and --version, process environment,
// file services, the plain job and the terminal console; the terminal is put
// back before any closing message.
#include "platform/console/program_main.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>

#include "platform/files/run_time_error.h"
#include "platform/console/terminal/terminal_console.h"

extern char** environ;

namespace qx {

namespace {

std::map<std::string, std::string, std::less<>> read_environment() {
  std::map<std::string, std::string, std::less<>> environment;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string text = *entry;
    const size_t equals = text.find('=');
    if (equals != std::string::npos) environment[text.substr(0, equals)] = text.substr(equals + 1);
  }
  return environment;
}

TerminalOptions terminal_options(const Process& process) {
  TerminalOptions options;
  const std::string delay = process.env("ESCDELAY");
  if (!delay.empty()) {
    char* end = nullptr;
    const long value = std::strtol(delay.c_str(), &end, 10);
    if (*end == '\0' && value >= 0 && value <= 10000)
      options.escape_delay_ms = static_cast<int>(value);
  }
  options.mouse_allowed = process.env("QX_MOUSE") != "0";
  return options;
}

// Runs the plain job; its run-time stop is reported as the screens' is.
std::optional<int> run_plain_job(const ProgramDefinition& program, Process& process) {
  if (program.plain_job == nullptr) return std::nullopt;
  try {
    PlainStreams streams{std::cout, std::cerr, std::cin, isatty(STDERR_FILENO) == 1,
                         isatty(STDIN_FILENO) == 1};
    const std::optional<int> code = program.plain_job(process, streams);
    std::cout << std::flush;
    return code;
  } catch (const RunTimeError& stop) {
    std::cout << run_time_error_line(stop) << "\n" << std::flush;
    return stop.code;
  }
}

}  // namespace

int program_main(int argc, char** argv, const ProgramDefinition& program) {
  // Answered before the file services exist: they read QX_FAULT, and its count
  // would be written at exit.
  switch (info_request(argc, argv)) {
    case InfoRequest::help:
      std::cout << help_text(program) << std::flush;
      return 0;
    case InfoRequest::version:
      std::cout << version_line(program) << "\n" << std::flush;
      return 0;
    case InfoRequest::none:
      break;
  }

  FileSystem files = FileSystem::from_environment();
  Process process{{argv + (argc > 0 ? 1 : 0), argv + argc}, read_environment(), files};
  if (const std::optional<int> code = run_plain_job(program, process)) return *code;

  std::string error;
  if (!TerminalDevice::usable(process.env("TERM"), error)) {
    std::cerr << program.name << ": " << error << "\n";
    return 2;
  }
  TerminalConsole console(terminal_options(process));
  try {
    const int code = program.body(console, process);
    console.restore();
    return code;
  } catch (const RunTimeError& stop) {
    console.restore();
    std::cout << run_time_error_line(stop) << "\n" << std::flush;
    return stop.code;
  } catch (const Halt& halt) {
    console.restore();
    return halt.exit_code;
  }
}

}  // namespace qx
