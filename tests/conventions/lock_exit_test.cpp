// A program started while another holds the BBS ends with EX_TEMPFAIL (try
// again later), the same for all three, so a script can tell it from a DOS
// error code of a run-time stop; a lock file that cannot be opened ends it
// with that DOS code.
#include <gtest/gtest.h>
#include <sysexits.h>

#include <filesystem>
#include <string>

#include "platform/files/bbs_lock.h"
#include "platform/files/file_system.h"
#include "tests/conventions/sample_bbs.h"
#include "tests/e2e/terminal_session.h"

namespace qx::testing {
namespace {

using e2e::SessionOptions;
using e2e::TerminalSession;

class LockedBbs : public ::testing::TestWithParam<const char*> {};

// A program started on the sample BBS as a sysop would start it.
SessionOptions session_on(const SampleBbs& bbs) {
  return SessionOptions()
      .env("QX", "C:\\QX")
      .env("QX_DRIVES", bbs.drives())
      .env("QX_FAULT", e2e::UNSET)
      .directory(bbs.bbs_folder());
}

TEST_P(LockedBbs, ASecondProgramSaysWhoHoldsItAndEndsWithTryAgainLater) {
  const SampleBbs bbs;
  ASSERT_TRUE(bbs.made());
  const FileSystem files(DriveMap::parse(bbs.drives()), bbs.bbs_folder());
  BbsLock holder;
  ASSERT_TRUE(holder.take(files, "C:\\QX\\", "pallidor").taken());

  TerminalSession session(GetParam(), session_on(bbs));
  EXPECT_EQ(session.exit_code(), EX_TEMPFAIL) << session.dump();
  EXPECT_TRUE(session.terminal().find("cannot start: pallidor, process ")) << session.dump();
}

// A lock file that cannot be opened is no other program: the run ends with
// the DOS code, as a run-time stop does, and says which file and why.
TEST_P(LockedBbs, ALockFileThatCannotBeOpenedEndsWithTheDosCode) {
  const SampleBbs bbs;
  ASSERT_TRUE(bbs.made());
  const FileSystem files(DriveMap::parse(bbs.drives()), bbs.bbs_folder());
  const std::string lock_file = files.host_path("C:\\QX\\FILES.LCK");
  ASSERT_TRUE(std::filesystem::create_directory(lock_file));

  TerminalSession session(GetParam(), session_on(bbs));
  EXPECT_EQ(session.exit_code(), DOS_ACCESS_DENIED) << session.dump();
  EXPECT_TRUE(session.terminal().find("cannot start: the lock file ")) << session.dump();
  EXPECT_TRUE(session.terminal().find("Nothing was changed.")) << session.dump();
}

INSTANTIATE_TEST_SUITE_P(Programs, LockedBbs,
                         ::testing::Values(TOVASK_PROGRAM, MERRITH_PROGRAM, PALLIDOR_PROGRAM));

}  // namespace
}  // namespace qx::testing
