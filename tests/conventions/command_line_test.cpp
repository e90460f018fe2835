// The command line every program shares: --help, -h and --version answer on
// standard output without a terminal and without touching a file; a plain job
// runs without a terminal; any other argument goes on to the program.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "qx_version.h"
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
    {"tovask", TOVASK_PROGRAM, "Usage: tovask [/LIST | /CHECK [--duplicates]]"},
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
    RunOptions run;
    run.arguments = {std::move(argument)};
    run.directory = work;
    run.environment = {{"PATH", "/usr/bin:/bin"},
                       {"QX", work.string()},
                       {"QX_DRIVES", std::string("C=").append(work.string())},
                       {"QX_FAULT", std::string("count:").append(count_file.string())}};
    return run;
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

TEST(CommandLine, TovaskHelpListsItsSwitches) {
  const Scene scene;
  const std::string help = run_program(TOVASK_PROGRAM, scene.options("--help")).out;
  EXPECT_NE(help.find("  /LIST "), std::string::npos) << help;
  EXPECT_NE(help.find("  /CHECK       check the file base and print a report; changes nothing;\n"
                      "               exit 0 clean, 1 problems found, 2 cannot read\n"),
            std::string::npos)
      << help;
}

// Other arguments are the program's: without a terminal they end at the
// terminal check as before, and no usage is printed.
TEST(CommandLine, OtherArgumentsGoOnToTheProgram) {
  for (const Program& program : PROGRAMS) {
    for (const std::string argument : {"/NOSUCH", "--HELP", "help", "-v"}) {
      SCOPED_TRACE(program.name + " " + argument);
      const Scene scene;
      const ProgramRun run = run_program(program.path, scene.options(argument));
      EXPECT_EQ(run.exit_code, 2);
      EXPECT_EQ(run.out, "");
      EXPECT_EQ(run.err.rfind(program.name + ": TERM is not set", 0), 0u) << run.err;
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
  EXPECT_EQ(run.out, "Runtime error 5 at open PLAIN.TXT\n");
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace qx::testing
