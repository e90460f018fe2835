// The shared main() of the programs: --help and --version, the arguments,
// process environment, file services, the plain job and the terminal console;
// the terminal is put back before any closing message, and output that did
// not reach its file fails the run.
#include "platform/console/program_main.h"

#include <sys/stat.h>
#include <sysexits.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>

#include "platform/console/terminal/terminal_console.h"
#include "platform/files/run_time_error.h"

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

bool same_file(int first, int second) {
  struct stat a {}, b {};
  return fstat(first, &a) == 0 && fstat(second, &b) == 0 && a.st_dev == b.st_dev &&
         a.st_ino == b.st_ino;
}

// The run-time error line and, when a setting explains it, what to do.
std::string stop_text(const ProgramDefinition& program, const RunTimeError& stop,
                      const Process& process) {
  std::string text = run_time_error_line(stop);
  if (program.advice != nullptr) {
    if (const std::optional<std::string> advice = program.advice(stop, process, program.name)) {
      text.append("\n").append(*advice);
    }
  }
  return text;
}

// Runs the plain job; its run-time stop is reported as the screens' is, in
// the log and in what cron mails.
std::optional<int> run_plain_job(const ProgramDefinition& program, Process& process,
                                 bool screens_possible) {
  if (program.plain_job == nullptr) return std::nullopt;
  PlainStreams streams{std::cout,
                       std::cerr,
                       std::cin,
                       isatty(STDERR_FILENO) == 1,
                       isatty(STDIN_FILENO) == 1,
                       same_file(STDOUT_FILENO, STDERR_FILENO),
                       screens_possible};
  try {
    return program.plain_job(process, streams);
  } catch (const RunTimeError& stop) {
    streams.problem(stop_text(program, stop, process));
    return stop.code;
  }
}

// As GNU tools do when they close their output: a report that did not reach
// its file (a full disk, a closed pipe) fails the run, said on standard error.
int with_output_checked(const ProgramDefinition& program, int code) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0;
  const int reason = errno;
  const bool out_failed = !flushed || std::ferror(stdout) != 0 || std::cout.fail();
  if (!out_failed && std::ferror(stderr) == 0 && !std::cerr.fail()) return code;
  if (out_failed) {
    std::cerr.clear();
    std::cerr << program.name << ": standard output could not be written"
              << (reason != 0 ? std::string(": ") + std::strerror(reason) : std::string())
              << std::endl;
  }
  return EX_IOERR;
}

int run_program(const ProgramDefinition& program, int argc, char** argv) {
  // A reader that went away (a closed pipe) is a failed write, found at the
  // end, never a signal that ends a job between two steps of its work.
  std::signal(SIGPIPE, SIG_IGN);
  // Answered before the file services exist: they read QX_FAULT, and its count
  // would be written at exit.
  switch (info_request(argc, argv)) {
    case InfoRequest::help:
      std::cout << help_text(program);
      return 0;
    case InfoRequest::version:
      std::cout << version_line(program) << "\n";
      return 0;
    case InfoRequest::none:
      break;
  }
  const std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
  if (const std::optional<ArgumentRefusal> refusal = refuse_arguments(program, arguments)) {
    std::cerr << refusal_text(program, *refusal);
    return 2;
  }

  FileSystem files = FileSystem::from_environment();
  Process process{arguments, read_environment(), files};
  std::string error;
  const bool terminal = TerminalDevice::usable(process.env("TERM"), error);
  if (const std::optional<int> code = run_plain_job(program, process, terminal)) return *code;
  if (!terminal) {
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
    std::cout << stop_text(program, stop, process) << "\n";
    return stop.code;
  } catch (const Halt& halt) {
    console.restore();
    return halt.exit_code;
  }
}

}  // namespace

int program_main(int argc, char** argv, const ProgramDefinition& program) {
  return with_output_checked(program, run_program(program, argc, argv));
}

}  // namespace qx
