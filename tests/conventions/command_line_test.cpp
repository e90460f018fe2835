// The command line every program shares: --help, -h and --version answer on
// standard output without a terminal and without touching a file; a switch or
// an option the program does not take is refused before anything starts; a
// plain job runs without a terminal; a word goes on to the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "qx_version.h"
#include "tests/e2e/terminal_session.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"

namespace qx::testing {
namespace {

namespace fs = std::filesystem;

struct Program {
  std::string name;
  std::string path;
  std::string usage_line;
};

const Program PROGRAMS[] = {
    {"tovask", TOVASK_PROGRAM, "Usage: tovask [/LIST]"},
    {"merrith", MERRITH_PROGRAM, "Usage: merrith"},
    {"pallidor", PALLIDOR_PROGRAM, "Usage: pallidor"},
};

std::string first_line(const std::string& text) {
  return text.substr(0, text.find('\n'));
}

// An empty working directory with QX pointing into it, no TERM, and a fault
// plan that would write its operation count at exit once the file services
// exist: anything the program creates shows up.
struct Scene {
  TempTree tree;
  fs::path work = tree.path("work/x").parent_path();
  fs::path count_file = tree.path("count/ops");

  RunOptions options(std::string argument) const {
    return options(std::vector<std::string>{std::move(argument)});
  }
  RunOptions options(std::vector<std::string> arguments) const {
    RunOptions run;
    run.arguments = std::move(arguments);
    run.directory = work;
    run.environment = {{"PATH", "/usr/bin:/bin"},
                       {"QX", work.string()},
                       {"QX_DRIVES", std::string("C=").append(work.string())},
                       {"QX_FAULT", std::string("count:").append(count_file.string())}};
    return run;
  }
  // The same in a terminal (without the fault plan's count).
  qx::e2e::SessionOptions in_terminal(std::vector<std::string> arguments) const {
    return qx::e2e::SessionOptions()
        .args(std::move(arguments))
        .env("QX", work.string())
        .env("QX_DRIVES", "C=" + work.string())
        .directory(work.string());
  }
  bool untouched() const { return fs::is_empty(work) && !fs::exists(count_file); }
};

TEST(CommandLine, HelpAndVersionAnswerWithoutTerminalOrFiles) {
  struct Case {
    std::string argument;
    bool help;
  };
  for (const Program& program : PROGRAMS) {
    for (const Case& request : {Case{"--help", true}, Case{"-h", true}, Case{"--version", false}}) {
      SCOPED_TRACE(program.name + " " + request.argument);
      const Scene scene;
      const ProgramRun run = run_program(program.path, scene.options(request.argument));
      EXPECT_EQ(run.exit_code, 0);
      EXPECT_EQ(run.err, "");
      EXPECT_EQ(first_line(run.out),
                request.help ? program.usage_line : program.name + " " + QX_VERSION);
      EXPECT_TRUE(run.out.ends_with("\n"));
      EXPECT_TRUE(scene.untouched());
    }
  }
}

TEST(CommandLine, HelpNamesTheEnvironmentAndTheManualPage) {
  for (const Program& program : PROGRAMS) {
    SCOPED_TRACE(program.name);
    const Scene scene;
    const std::string help = run_program(program.path, scene.options("--help")).out;
    for (const std::string word :
         {"QX ", "QX_DRIVES", "ESCDELAY", "QX_MOUSE", "--version", "-h, --help"}) {
      EXPECT_NE(help.find(word), std::string::npos) << word << "\n" << help;
    }
    EXPECT_NE(help.find("See " + program.name + "(1)."), std::string::npos) << help;
  }
}

TEST(CommandLine, TovaskHelpListsItsSwitchesOptionsAndExitCodes) {
  const Scene scene;
  const std::string help = run_program(TOVASK_PROGRAM, scene.options("--help")).out;
  for (const std::string word :
       {"  /LIST ", "  /CHECK ", "  /PACK ", "  /MOVE ", "  /FIX ", "  --duplicates ", "  --problems ",
        "  --dry-run ", "  --yes ", "  -- ", "Exit status:\n", "  0 ", "  1 ", "  2 ", "  74 ", "  75 "}) {
    EXPECT_NE(help.find(word), std::string::npos) << word << "\n" << help;
  }
}

TEST(CommandLine, HelpHasOneOptionsHeadingAndTheExitCodes) {
  for (const Program& program : PROGRAMS) {
    SCOPED_TRACE(program.name);
    const Scene scene;
    const std::string help = run_program(program.path, scene.options("--help")).out;
    const size_t options = help.find("\nOptions:\n");
    ASSERT_NE(options, std::string::npos) << help;
    EXPECT_EQ(help.find("Options", options + 2), std::string::npos) << help;
    for (const std::string word : {"Exit status:\n", "  2   an argument was refused", "  74 ", "  75 "}) {
      EXPECT_NE(help.find(word), std::string::npos) << word << "\n" << help;
    }
  }
}

// What a program does not take is refused before anything starts, with or
// without a terminal: its line, the usage, exit code 2, no file touched.
struct Refusal {
  std::string program;
  std::vector<std::string> arguments;
  std::string line;   // the first line on standard error
  std::string usage;  // the line under it
};

const Program& program_named(const std::string& name) {
  return *std::find_if(std::begin(PROGRAMS), std::end(PROGRAMS),
                       [&](const Program& program) { return program.name == name; });
}

const std::string TOVASK_USAGE = "Usage: tovask [/LIST]";
const std::string PACK_USAGE = "Usage: tovask /PACK ALL|AREAS [--dry-run]  (AREAS: 3,7,10-20)";

const Refusal REFUSALS[] = {
    {"tovask", {"/BOGUS"}, "tovask: unknown switch /BOGUS", TOVASK_USAGE},
    {"tovask", {"/?"}, "tovask: unknown switch /?", TOVASK_USAGE},
    {"tovask", {"--bogus"}, "tovask: unknown option --bogus", TOVASK_USAGE},
    {"tovask", {"-x"}, "tovask: unknown option -x", TOVASK_USAGE},
    {"tovask", {"--HELP"}, "tovask: unknown option --HELP", TOVASK_USAGE},
    {"tovask", {"/pack", "ALL"}, "tovask: switches are written in capitals: /PACK", TOVASK_USAGE},
    {"tovask", {"/Check"}, "tovask: switches are written in capitals: /CHECK", TOVASK_USAGE},
    {"tovask", {"/List"}, "tovask: switches are written in capitals: /LIST", TOVASK_USAGE},
    {"tovask", {"--dry-run"}, "tovask: --dry-run goes with /PACK, /MOVE or /FIX", TOVASK_USAGE},
    {"tovask", {"/LIST", "--yes"}, "tovask: --yes goes with /FIX", TOVASK_USAGE},
    {"tovask", {"/list", "-v"}, "tovask: unknown option -v", TOVASK_USAGE},
    {"tovask", {"area", "/CHECK"}, "tovask: /CHECK must be the first argument", TOVASK_USAGE},
    {"tovask", {"/PACK", "ALL", "--duplicates"}, "tovask /PACK: unknown option --duplicates",
     PACK_USAGE},
    {"tovask", {"/PACK", "-5"}, "tovask /PACK: unknown option -5", PACK_USAGE},
    {"merrith", {"--bogus"}, "merrith: unknown option --bogus", "Usage: merrith"},
    {"merrith", {"-x"}, "merrith: unknown option -x", "Usage: merrith"},
    {"merrith", {"/?"}, "merrith: unknown switch /?", "Usage: merrith"},
    {"merrith", {"/LIST"}, "merrith: unknown switch /LIST", "Usage: merrith"},
    {"pallidor", {"--HELP"}, "pallidor: unknown option --HELP", "Usage: pallidor"},
    {"pallidor", {"area", "-v"}, "pallidor: unknown option -v", "Usage: pallidor"},
    {"pallidor", {"/PACK"}, "pallidor: unknown switch /PACK", "Usage: pallidor"},
};

TEST(CommandLine, WhatAProgramDoesNotTakeIsRefusedWithoutATerminal) {
  for (const Refusal& refusal : REFUSALS) {
    SCOPED_TRACE(refusal.line);
    const Scene scene;
    const ProgramRun run =
        run_program(program_named(refusal.program).path, scene.options(refusal.arguments));
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), refusal.line) << run.err;
    EXPECT_EQ(run.err.find("\n" + refusal.usage + "\n"), refusal.line.size()) << run.err;
    EXPECT_TRUE(run.err.ends_with("Try '" + refusal.program + " --help' for more information.\n"))
        << run.err;
    EXPECT_TRUE(scene.untouched());
  }
}

TEST(CommandLine, WhatAProgramDoesNotTakeIsRefusedInATerminal) {
  for (const Refusal& refusal : REFUSALS) {
    SCOPED_TRACE(refusal.line);
    const Scene scene;
    qx::e2e::TerminalSession session(program_named(refusal.program).path,
                                     scene.in_terminal(refusal.arguments));
    EXPECT_EQ(session.exit_code(), 2) << session.dump();
    session.settle();
    EXPECT_TRUE(session.terminal().find(refusal.line)) << session.dump();
    EXPECT_TRUE(session.terminal().find(refusal.usage)) << session.dump();
    EXPECT_FALSE(session.terminal().alternate_screen());
    EXPECT_TRUE(fs::is_empty(scene.work));
  }
}

// A first argument that is neither a switch nor an option is left to the
// screens, as is "/list" (only "/LIST" itself lists): without a terminal they
// end at the terminal check, with no usage.
TEST(CommandLine, AWordOrTheListSwitchInLowerCaseGoesOnToTheScreens) {
  struct Case {
    std::string program;
    std::vector<std::string> arguments;
  };
  for (const Case& c : {Case{"tovask", {"help"}}, Case{"tovask", {"/list"}},
                        Case{"tovask", {"area", "7"}}, Case{"merrith", {"help"}},
                        Case{"pallidor", {"-"}}}) {
    SCOPED_TRACE(c.program + " " + c.arguments.front());
    const Scene scene;
    const ProgramRun run = run_program(program_named(c.program).path, scene.options(c.arguments));
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err.rfind(c.program + ": TERM is not set", 0), 0u) << run.err;
  }
}

// In a terminal the screens start for them: the program's start, not a usage.
TEST(CommandLine, AWordOrTheListSwitchInLowerCaseStartsTheScreensInATerminal) {
  for (const std::string argument : {"area", "/list"}) {
    SCOPED_TRACE(argument);
    const Scene scene;
    qx::e2e::TerminalSession session(TOVASK_PROGRAM, scene.in_terminal({argument}));
    // No CONFIG.QX here: the screens' start stops with its run-time error.
    EXPECT_EQ(session.exit_code(), 2) << session.dump();
    session.settle();
    EXPECT_TRUE(session.terminal().find("Runtime error 2 at open")) << session.dump();
    EXPECT_FALSE(session.terminal().find("Usage:")) << session.dump();
    EXPECT_FALSE(fs::exists(scene.work / "Tovask.Lst"));
  }
}

// Output that does not reach its file (a full disk, a reader that went away)
// fails the run, as GNU tools do when they close their output: a message on
// standard error, exit code 74.
TEST(CommandLine, OutputThatCannotBeWrittenFailsTheRun) {
  struct Case {
    std::string program;
    std::vector<std::string> arguments;
    Sink out;
    Sink err;
  };
  const Case cases[] = {
      {"tovask", {"--help"}, Sink::full_disk, Sink::captured},
      {"merrith", {"--help"}, Sink::full_disk, Sink::captured},
      {"pallidor", {"--version"}, Sink::full_disk, Sink::captured},
      {"tovask", {"--help"}, Sink::closed_pipe, Sink::captured},
      // A refusal whose message cannot be written still fails the run.
      {"tovask", {"/BOGUS"}, Sink::captured, Sink::full_disk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program + " " + c.arguments.front());
    const Scene scene;
    RunOptions options = scene.options(c.arguments);
    options.out = c.out;
    options.err = c.err;
    const ProgramRun run = run_program(program_named(c.program).path, options);
    EXPECT_EQ(run.exit_code, 74) << run.err;
    if (c.err == Sink::captured) {
      const std::string reason = c.out == Sink::full_disk ? "No space left on device" : "Broken pipe";
      EXPECT_EQ(run.err, c.program + ": standard output could not be written: " + reason + "\n");
    }
  }
}

TEST(CommandLine, PlainJobRunsWithoutTerminal) {
  const Scene scene;
  const ProgramRun run = run_program(CONSOLE_PROBE_PATH, scene.options("plain"));
  EXPECT_EQ(run.exit_code, 4);
  EXPECT_EQ(run.out, "Plain job ran\n");
  EXPECT_EQ(run.err, "");
}

TEST(CommandLine, PlainJobStopIsTheRunTimeErrorLine) {
  const Scene scene;
  const ProgramRun run = run_program(CONSOLE_PROBE_PATH, scene.options("plain-stop"));
  EXPECT_EQ(run.exit_code, 5);
  // In the log and in what cron mails.
  EXPECT_EQ(run.out, "Runtime error 5 at open PLAIN.TXT\n");
  EXPECT_EQ(run.err, run.out);
}

}  // namespace
}  // namespace qx::testing
