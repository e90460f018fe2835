// make-sample-bbs as a sysop runs it: --help and --version answer and write
// nothing, a wrong argument or a directory that holds anything is refused with
// exit 2 before a byte is written, and a new or empty directory gets the
// sample and the settings that point at it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "qx_version.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"
#include "tools/sample_bbs.h"

namespace qx {
namespace {

namespace fs = std::filesystem;
using testing::Bytes;
using testing::ProgramRun;
using testing::RunOptions;
using testing::TempTree;

constexpr int EXIT_MADE = 0;
constexpr int EXIT_REFUSED = 2;
const std::string USAGE_LINE = "Usage: make-sample-bbs DIR";

ProgramRun make_sample(const fs::path& directory, std::vector<std::string> arguments) {
  RunOptions options;
  options.arguments = std::move(arguments);
  options.directory = directory;
  options.environment = {{"PATH", "/usr/bin:/bin"}};
  return testing::run_program(MAKE_SAMPLE_BBS_PROGRAM, options);
}

std::string first_line(const std::string& text) { return text.substr(0, text.find('\n')); }

// Run in an empty working directory: an argument taken for the directory to
// write would show up there.
TEST(MakeSampleBbs, HelpAndVersionAnswerAndWriteNothing) {
  struct Case {
    std::string argument;
    std::string first_line;
  };
  for (const Case& request : {Case{"--help", USAGE_LINE}, Case{"-h", USAGE_LINE},
                              Case{"--version", "make-sample-bbs " QX_VERSION}}) {
    SCOPED_TRACE(request.argument);
    const TempTree work;
    const ProgramRun run = make_sample(work.root(), {request.argument});
    EXPECT_EQ(run.exit_code, EXIT_MADE);
    EXPECT_EQ(first_line(run.out), request.first_line);
    EXPECT_EQ(run.err, "");
    EXPECT_TRUE(fs::is_empty(work.root()));
  }
}

TEST(MakeSampleBbs, WrongArgumentsAreRefusedWithTheUsage) {
  struct Case {
    std::vector<std::string> arguments;
    std::string reason;
  };
  const std::vector<Case> cases = {
      {{}, "no directory given"},
      {{"one", "two"}, "one directory only"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"-x"}, "unknown option -x"},
  };
  for (const Case& wrong : cases) {
    SCOPED_TRACE(wrong.reason);
    const TempTree work;
    const ProgramRun run = make_sample(work.root(), wrong.arguments);
    EXPECT_EQ(run.exit_code, EXIT_REFUSED);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(first_line(run.err), "make-sample-bbs: " + wrong.reason);
    EXPECT_NE(run.err.find(USAGE_LINE), std::string::npos);
    EXPECT_TRUE(fs::is_empty(work.root()));
  }
}

// What a sysop may already have where the sample would go: each is refused
// and left byte for byte as it was.
TEST(MakeSampleBbs, ADirectoryThatHoldsAnythingIsLeftAlone) {
  struct Case {
    std::string name;
    void (*fill)(const TempTree& tree);
    std::string reason;
  };
  const std::vector<Case> cases = {
      {"a directory with a file",
       [](const TempTree& tree) { tree.write_text("dir/notes.txt", "my notes\n"); },
       "exists and is not empty"},
      {"a directory with an empty directory",
       [](const TempTree& tree) { tree.make_directory("dir/c"); }, "exists and is not empty"},
      {"a BBS the sysop has changed since it was made",
       [](const TempTree& tree) {
         sample::write_sample_bbs(tree.path("dir"));
         tree.write("dir/c/QX/FILES.QX", Bytes(3, 'x'));
       },
       "exists and is not empty"},
      {"a file", [](const TempTree& tree) { tree.write_text("dir", "a file\n"); },
       "exists and is not a directory"},
  };
  for (const Case& existing : cases) {
    SCOPED_TRACE(existing.name);
    const TempTree tree;
    existing.fill(tree);
    const testing::TreeContents before = testing::tree_contents(tree.root());
    const ProgramRun run = make_sample(tree.root(), {"dir"});
    EXPECT_EQ(run.exit_code, EXIT_REFUSED);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(first_line(run.err), "make-sample-bbs: dir " + existing.reason +
                                       ": give a new or empty directory");
    EXPECT_EQ(testing::changed_paths(before, testing::tree_contents(tree.root())), "");
  }
}

TEST(MakeSampleBbs, ANewOrEmptyDirectoryGetsTheSampleAndItsSettings) {
  for (const bool exists : {false, true}) {
    SCOPED_TRACE(exists ? "an empty directory" : "a new directory");
    const TempTree tree;
    if (exists) tree.make_directory("sample");
    const ProgramRun run = make_sample(tree.root(), {"sample"});
    EXPECT_EQ(run.exit_code, EXIT_MADE) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, sample::sample_bbs_settings(tree.root() / "sample"));
    const TempTree expected;
    sample::write_sample_bbs(expected.root());
    EXPECT_EQ(testing::changed_paths(testing::tree_contents(expected.root()),
                                     testing::tree_contents(tree.root() / "sample")),
              "");
  }
}

}  // namespace
}  // namespace qx
