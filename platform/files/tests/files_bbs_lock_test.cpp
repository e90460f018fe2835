// One program at a time per BBS: the second one is refused and told who holds
// the lock, and a lock whose process is gone is free again. A lock file that
// cannot be opened (a directory, a planted link or pipe) is said as such, with
// its path and why, and ends the program with the DOS code instead.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/console/bbs_lock_notice.h"
#include "tests/support/bbs_fixture.h"
#include "tests/support/outside_sentinel.h"
#include "tests/support/scripted_console.h"

namespace qx {
namespace {

using testing::BbsFixture;

// Takes the BBS lock through BbsLock::take and through take_bbs_lock, which also writes the
// refusal on the console, while another holder or a planted file stands in the way. Holders are a
// second BbsLock, a forked child or a bare flock; a lock conflicts even within one process because
// flock belongs to the opened file, not to the process. The text in FILES.LCK only names the
// holder, and the flock alone decides who is refused. The parameterized test at the end plants
// something unusable at the lock's path and compares the surroundings before and after.
TEST(BbsLock, ASecondHolderIsRefusedAndToldWhoHoldsIt) {
  BbsFixture bbs;
  BbsLock first;
  EXPECT_TRUE(first.take(bbs.files, BbsFixture::SYSTEM_PATH, "tovask").taken());
  EXPECT_TRUE(first.held());
  BbsLock second;
  // Both locks live in this process, so the holder's number is our own; the text comes without the
  // line end that the file has.
  EXPECT_EQ(second.take(bbs.files, BbsFixture::SYSTEM_PATH, "pallidor").text,
            "tovask, process " + std::to_string(getpid()));
  EXPECT_FALSE(second.held());

  ScriptedConsole console;
  BbsLock third;
  EXPECT_EQ(take_bbs_lock(console, third, bbs.files, BbsFixture::SYSTEM_PATH, "merrith"),
            BBS_LOCKED_EXIT_CODE);
  EXPECT_TRUE(console.screen().find("merrith cannot start: tovask, process "));
  EXPECT_TRUE(console.screen().find("Nothing was changed."));
}

TEST(BbsLock, ALockIsFreeOnceItsHolderIsGone) {
  BbsFixture bbs;
  {
    // The inner block matters: its end destroys the lock, and that releases it before the next
    // take.
    BbsLock first;
    ASSERT_TRUE(first.take(bbs.files, BbsFixture::SYSTEM_PATH, "tovask").taken());
  }
  BbsLock again;
  EXPECT_TRUE(again.take(bbs.files, BbsFixture::SYSTEM_PATH, "tovask").taken());
}

TEST(BbsLock, ALockDiesWithAKilledProcess) {
  BbsFixture bbs;
  // The child reports through this pipe once its take has returned; without the wait the parent
  // could take the lock first.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  if (child == 0) {
    // Taken after the fork on purpose: a flock taken before it would be shared by parent and
    // child, and would outlive the child.
    BbsLock lock;
    const bool taken = lock.take(bbs.files, BbsFixture::SYSTEM_PATH, "pallidor").taken();
    (void)!write(ready[1], taken ? "y" : "n", 1);
    pause();
    _exit(0);
  }
  char answer = 0;
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  BbsLock mine;
  EXPECT_EQ(mine.take(bbs.files, BbsFixture::SYSTEM_PATH, "tovask").text,
            "pallidor, process " + std::to_string(child));
  // SIGKILL cannot be caught, so no destructor runs in the child: only the kernel, closing its
  // descriptors, frees the lock.
  kill(child, SIGKILL);
  // Waits until the child is really gone; a take straight after the kill could still find the lock
  // held.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(mine.take(bbs.files, BbsFixture::SYSTEM_PATH, "tovask").taken());
  close(ready[0]);
  close(ready[1]);
}

// The holder of the flock below wrote nothing (yet); what the file says is
// someone else's, from an earlier run.
TEST(BbsLock, ANameLeftByAnEarlierRunIsNotTakenForTheHolder) {
  BbsFixture bbs;
  const std::string host = bbs.host("C:\\QX\\FILES.LCK");
  // In turn: a well-formed text whose process does not exist, a number with a letter behind it, a
  // name without a process, and an empty file. Each must give "another program".
  const std::string stale[] = {"tovask, process 999999999\n", "pallidor, process 12x\n",
                               "merrith\n", ""};
  for (const std::string& text : stale) {
    testing::write_file(host, testing::to_bytes(text));
    // A read-only descriptor is enough for an exclusive flock, and nothing is written, so the
    // stale text stays as planted.
    const int holder = open(host.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    BbsLock second;
    const LockRefusal refusal = second.take(bbs.files, BbsFixture::SYSTEM_PATH, "tovask");
    EXPECT_EQ(refusal.kind, LockRefusal::Kind::held) << text;
    EXPECT_EQ(refusal.text, "another program") << text;
    EXPECT_EQ(refusal.exit_code(), BBS_LOCKED_EXIT_CODE);
    close(holder);
  }
}

TEST(BbsLock, TheHolderEmptiesTheFileWhenItLetsGo) {
  BbsFixture bbs;
  {
    BbsLock lock;
    ASSERT_TRUE(lock.take(bbs.files, BbsFixture::SYSTEM_PATH, "pallidor").taken());
    EXPECT_EQ(bbs.read("C:\\QX\\FILES.LCK"),
              testing::to_bytes("pallidor, process " + std::to_string(getpid()) + "\n"));
  }
  EXPECT_TRUE(bbs.read("C:\\QX\\FILES.LCK").empty());
}

// A holder that died without emptying the file left its text: the next holder's
// text replaces it whole, a longer one too, and the empty file is written as is.
TEST(BbsLock, TheNextHolderReplacesWhatAnEarlierRunLeft) {
  BbsFixture bbs;
  const std::string mine = "merrith, process " + std::to_string(getpid()) + "\n";
  // The first text is 201 bytes, longer than the new one, so a write without a cut would leave a
  // tail of x; the second is shorter than the new one.
  for (const std::string& left : {std::string(200, 'x') + "\n", std::string("tovask, process 1\n"),
                                  std::string()}) {
    testing::write_file(bbs.host("C:\\QX\\FILES.LCK"), testing::to_bytes(left));
    BbsLock lock;
    ASSERT_TRUE(lock.take(bbs.files, BbsFixture::SYSTEM_PATH, "merrith").taken());
    EXPECT_EQ(bbs.read("C:\\QX\\FILES.LCK"), testing::to_bytes(mine)) << left.size();
  }
}

struct UnopenableLock {
  // Becomes the end of the test's name, so it may hold only letters, digits and underscores.
  const char* name;
  std::function<void(const testing::OutsideSentinel&, const std::filesystem::path&)> plant;
  std::string reason;
};

class UnopenableLockFile : public ::testing::TestWithParam<UnopenableLock> {};

TEST_P(UnopenableLockFile, IsSaidWithItsPathAndWhyAndChangesNothing) {
  BbsFixture bbs;
  const testing::OutsideSentinel sentinel(bbs.tree);
  const std::filesystem::path lock_file = bbs.host("C:\\QX\\FILES.LCK");
  // Planted before the snapshot below, so that the plant itself does not count as a change.
  GetParam().plant(sentinel, lock_file);
  const auto before = sentinel.contents();
  // symlink_status does not follow a link, so a link replaced by a regular file would show, and a
  // dangling one still has a type.
  const auto kind = std::filesystem::symlink_status(lock_file).type();

  BbsLock lock;
  const LockRefusal refusal = lock.take(bbs.files, BbsFixture::SYSTEM_PATH, "tovask");
  EXPECT_EQ(refusal.kind, LockRefusal::Kind::cannot_open);
  EXPECT_EQ(refusal.text, lock_file.string() + " (" + GetParam().reason + ")");
  EXPECT_FALSE(lock.held());

  ScriptedConsole console;
  // The same refusal by way of the console: the program ends with the DOS code, not with
  // BBS_LOCKED_EXIT_CODE, since nobody holds the lock.
  EXPECT_EQ(take_bbs_lock(console, lock, bbs.files, BbsFixture::SYSTEM_PATH, "merrith"),
            DOS_ACCESS_DENIED);
  EXPECT_NE(screen_text(console.screen())
                .find("merrith cannot start: the lock file " + lock_file.string() + " (" +
                      GetParam().reason + ") cannot be opened."),
            std::string::npos);
  EXPECT_TRUE(console.screen().find("Nothing was changed."));
  EXPECT_EQ(sentinel.contents(), before);
  EXPECT_EQ(std::filesystem::symlink_status(lock_file).type(), kind);
}

INSTANTIATE_TEST_SUITE_P(
    BbsLock, UnopenableLockFile,
    ::testing::Values(
        UnopenableLock{"directory",
                       [](const testing::OutsideSentinel&, const std::filesystem::path& at) {
                         std::filesystem::create_directory(at);
                       },
                       "Is a directory"},
        UnopenableLock{"link_to_a_file",
                       [](const testing::OutsideSentinel& s, const std::filesystem::path& at) {
                         testing::plant_link(s.at(testing::OutsideSentinel::FILE_NAME), at);
                       },
                       "it is a link"},
        UnopenableLock{"dangling_link",
                       [](const testing::OutsideSentinel& s, const std::filesystem::path& at) {
                         // An open that may create files would make the missing target if it
                         // followed this link.
                         testing::plant_link(s.at(testing::OutsideSentinel::MISSING_NAME), at);
                       },
                       "it is a link"},
        // The holder's name would be written through it into the file it links.
        UnopenableLock{"hard_link_to_a_file",
                       [](const testing::OutsideSentinel& s, const std::filesystem::path& at) {
                         // Such a file is regular and no symbolic link, so its type gives nothing
                         // away; its link count of 2 does.
                         std::filesystem::create_hard_link(
                             s.at(testing::OutsideSentinel::FILE_NAME), at);
                       },
                       "it has other names (a hard link)"},
        UnopenableLock{"pipe",
                       [](const testing::OutsideSentinel&, const std::filesystem::path& at) {
                         // Opening a pipe can wait for its other end, which nobody opens here, so
                         // take must also return at all. A failed assertion leaves only this
                         // lambda, not the test.
                         ASSERT_EQ(mkfifo(at.c_str(), 0666), 0);
                       },
                       "it is not a regular file"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace qx
