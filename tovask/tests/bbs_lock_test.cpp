// tovask refuses to start while another program holds the BBS, before it
// touches anything (a journal left behind stays for later); /LIST only reads
// and starts all the same.
#include "platform/files/bbs_lock.h"

#include <gtest/gtest.h>
#include <sysexits.h>

#include "tests/support/outside_sentinel.h"
#include "tovask/moves/move_journal.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tovask.h"

namespace qx::tovask::testing {
namespace {

TEST(TovaskLock, ASecondProgramIsRefusedAndChangesNothing) {
  MoveBbs bbs;
  write_move_journal(bbs.state->bbs, PackStep{PackStage::publishing, AreaNumber{UPLOADS}});
  const Bytes journal = bbs.read("C:\\QX\\Files.MVJ");
  BbsLock pallidor;
  ASSERT_TRUE(pallidor.take(*bbs.files, BbsFixture::SYSTEM_PATH, "pallidor").taken());

  // "Try again later", which no DOS error code of a run-time stop shares.
  EXPECT_EQ(run_tovask(bbs.console, *bbs.process), EX_TEMPFAIL);
  EXPECT_TRUE(bbs.console.screen().find("tovask cannot start: pallidor, process "));
  EXPECT_EQ(bbs.read("C:\\QX\\Files.MVJ"), journal);
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), qx::testing::make_database(upload_files()).hdr);
}

// A link planted as the lock file is not written through: tovask says which
// file it cannot open and ends with the DOS code, before its recovery runs.
TEST(TovaskLock, ALinkAsTheLockFileEndsTheRunAndChangesNothing) {
  MoveBbs bbs;
  write_move_journal(bbs.state->bbs, PackStep{PackStage::publishing, AreaNumber{UPLOADS}});
  const Bytes journal = bbs.read("C:\\QX\\Files.MVJ");
  const qx::testing::OutsideSentinel sentinel(bbs.bbs.tree);
  qx::testing::plant_link(sentinel.at(qx::testing::OutsideSentinel::FILE_NAME),
                          bbs.host("C:\\QX\\FILES.LCK"));
  const auto outside = sentinel.contents();

  EXPECT_EQ(run_tovask(bbs.console, *bbs.process), DOS_ACCESS_DENIED);
  EXPECT_NE(screen_text(bbs.console.screen())
                .find("tovask cannot start: the lock file " +
                      bbs.host("C:\\QX\\FILES.LCK").string() + " (it is a link) cannot be opened."),
            std::string::npos);
  EXPECT_EQ(sentinel.contents(), outside);
  EXPECT_TRUE(qx::testing::is_link(bbs.host("C:\\QX\\FILES.LCK")));
  EXPECT_EQ(bbs.read("C:\\QX\\Files.MVJ"), journal);
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), qx::testing::make_database(upload_files()).hdr);
}

TEST(TovaskLock, TheListingTakesNoLock) {
  MoveBbs bbs;
  BbsLock pallidor;
  ASSERT_TRUE(pallidor.take(*bbs.files, BbsFixture::SYSTEM_PATH, "pallidor").taken());
  bbs.process->arguments = {"/LIST"};
  EXPECT_EQ(run_tovask(bbs.console, *bbs.process), 0);
}

TEST(TovaskLock, TheLockIsHeldForTheRunAndLetGoAfter) {
  MoveBbs bbs;
  bbs.console.add({Key::Esc});
  EXPECT_EQ(run_tovask(bbs.console, *bbs.process), 0);
  BbsLock after;
  EXPECT_TRUE(after.take(*bbs.files, BbsFixture::SYSTEM_PATH, "merrith").taken());
}

}  // namespace
}  // namespace qx::tovask::testing
