// A program started while another holds the BBS ends with EX_TEMPFAIL (try
// again later), the same for all three, so a script can tell it from a DOS
// error code of a run-time stop.
#include <gtest/gtest.h>
#include <sysexits.h>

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

TEST_P(LockedBbs, ASecondProgramSaysWhoHoldsItAndEndsWithTryAgainLater) {
  const SampleBbs bbs;
  ASSERT_TRUE(bbs.made());
  const FileSystem files(DriveMap::parse(bbs.drives()), bbs.bbs_folder());
  BbsLock holder;
  ASSERT_EQ(holder.take(files, "C:\\QX\\", "pallidor"), "");

  TerminalSession session(GetParam(), SessionOptions()
                                          .env("QX", "C:\\QX")
                                          .env("QX_DRIVES", bbs.drives())
                                          .env("QX_FAULT", e2e::UNSET)
                                          .directory(bbs.bbs_folder()));
  EXPECT_EQ(session.exit_code(), EX_TEMPFAIL) << session.dump();
  EXPECT_TRUE(session.terminal().find("cannot start: pallidor, process ")) << session.dump();
}

INSTANTIATE_TEST_SUITE_P(Programs, LockedBbs,
                         ::testing::Values(TOVASK_PROGRAM, MERRITH_PROGRAM, PALLIDOR_PROGRAM));

}  // namespace
}  // namespace qx::testing
