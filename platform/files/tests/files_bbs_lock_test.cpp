// One program at a time per BBS: the second one is refused and told who holds
// the lock, and a lock whose process is gone is free again.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/console/bbs_lock_notice.h"
#include "tests/support/scripted_console.h"
#include "tests/support/bbs_fixture.h"

namespace qx {
namespace {

using testing::BbsFixture;

TEST(BbsLock, ASecondHolderIsRefusedAndToldWhoHoldsIt) {
  BbsFixture bbs;
  BbsLock first;
  EXPECT_EQ(first.take(bbs.files, BbsFixture::SYSTEM_PATH, "tovask"), "");
  EXPECT_TRUE(first.held());
  BbsLock second;
  EXPECT_EQ(second.take(bbs.files, BbsFixture::SYSTEM_PATH, "pallidor"),
            "tovask, process " + std::to_string(getpid()));
  EXPECT_FALSE(second.held());

  ScriptedConsole console;
  BbsLock third;
  EXPECT_FALSE(take_bbs_lock(console, third, bbs.files, BbsFixture::SYSTEM_PATH, "merrith"));
  EXPECT_TRUE(console.screen().find("merrith cannot start: tovask, process "));
  EXPECT_TRUE(console.screen().find("Nothing was changed."));
}

TEST(BbsLock, ALockIsFreeOnceItsHolderIsGone) {
  BbsFixture bbs;
  {
    BbsLock first;
    ASSERT_EQ(first.take(bbs.files, BbsFixture::SYSTEM_PATH, "tovask"), "");
  }
  BbsLock again;
  EXPECT_EQ(again.take(bbs.files, BbsFixture::SYSTEM_PATH, "tovask"), "");
}

TEST(BbsLock, ALockDiesWithAKilledProcess) {
  BbsFixture bbs;
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    BbsLock lock;
    const bool taken = lock.take(bbs.files, BbsFixture::SYSTEM_PATH, "pallidor").empty();
    (void)!write(ready[1], taken ? "y" : "n", 1);
    pause();
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  BbsLock mine;
  EXPECT_EQ(mine.take(bbs.files, BbsFixture::SYSTEM_PATH, "tovask"),
            "pallidor, process " + std::to_string(child));
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  EXPECT_EQ(mine.take(bbs.files, BbsFixture::SYSTEM_PATH, "tovask"), "");
  close(ready[0]);
  close(ready[1]);
}

}  // namespace
}  // namespace qx
