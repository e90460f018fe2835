// A disk that fills up during the copy of a move despite the room check: in
// every run by QX_FAULT=N:full at each operation of the move in turn, and on a
// small tmpfs mounted by the test (skipped where mounting is not allowed),
// which also checks the room check against the drive's true free space.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <filesystem>

#include "platform/files/run_time_error.h"
#include "tests/support/memory_temp_directory.h"
#include "tovask/screens/move_files.h"
#include "tovask/tests/move_fixture.h"

namespace qx::tovask::testing {
namespace {

namespace fs = std::filesystem;

// A tmpfs of `bytes` on `where` for the life of the object.
class SmallTmpfs {
 public:
  SmallTmpfs(const fs::path& where, size_t bytes) : where_(where) {
    fs::create_directories(where);
    const std::string options = "size=" + std::to_string(bytes);
    mounted_ = mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~SmallTmpfs() {
    if (mounted_) umount2(where_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }

 private:
  fs::path where_;
  bool mounted_ = false;
};

constexpr const char* NO_MOUNT =
    "mounting a tmpfs is not allowed here (needs root or CAP_SYS_ADMIN); the full-disk "
    "cases were not run";

constexpr const char* NO_ROOM =
    "WARNING! Destination Drive Does Not Have Enough Room For This File, Skipping";

// A move of one of area 1's files to F:\AREA, on another file system: a copy.
struct CopyMove {
  explicit CopyMove(const FaultPlan& faults = {}) : bbs(faults) {}
  MoveBbs bbs;

  void move(const std::string& name) {
    bbs.load(UPLOADS);
    bbs.tag({name});
    bbs.leave_list();
    bbs.bar_on(OTHER_FS);
    bbs.console.add({MouseEvent{}, 'x'});
    move_tagged_files(*bbs.state);
  }

  void expect_untouched(const std::string& name, const Bytes& content) {
    EXPECT_EQ(bbs.read("C:\\FILES\\UP\\" + name), content);
    EXPECT_FALSE(bbs.exists("F:\\AREA\\" + name));
    EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), qx::testing::make_database(upload_files()).hdr);
    EXPECT_EQ(bbs.bbs.read_idx(UPLOADS), qx::testing::make_database(upload_files()).idx);
    EXPECT_TRUE(bbs.bbs.read_hdr(OTHER_FS).empty());
    EXPECT_TRUE(bbs.bbs.read_txt(OTHER_FS).empty());
    EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
  }
};

class FullDisk : public ::testing::Test, protected CopyMove {};

TEST_F(FullDisk, ADiskThatFillsDuringTheCopyKeepsTheSourceAndLeavesNoPartialFile) {
  // The drive's root lies on the big /dev/shm, so the room check passes; its
  // directory AREA is a tmpfs of 32 KB that cannot hold FILE3.ZIP's 70000 bytes.
  fs::remove(bbs.memory_drive / "AREA");
  SmallTmpfs small(bbs.memory_drive / "AREA", 32 * 1024);
  if (!small.mounted()) GTEST_SKIP() << NO_MOUNT;
  const Bytes content = bbs.read("C:\\FILES\\UP\\FILE3.ZIP");
  move("FILE3.ZIP");
  EXPECT_TRUE(bbs.console.showed(NO_ROOM));
  expect_untouched("FILE3.ZIP", content);
  EXPECT_TRUE(fs::is_empty(bbs.memory_drive / "AREA"));
}

// The disk full at each operation of the move in turn: wherever a write of the
// copy comes up short, the move says so, keeps the source and leaves no part
// of the copy; a short write anywhere else is the journal's or the database's,
// whose own messages and stops the fault sweeps check.
TEST_F(FullDisk, ACopyCutShortAtAnyOfItsWritesKeepsTheSourceAndLeavesNoPartialFile) {
  const Bytes content = bbs.read("C:\\FILES\\UP\\FILE3.ZIP");
  move("FILE3.ZIP");
  ASSERT_FALSE(bbs.console.showed(NO_ROOM));
  const uint64_t count = bbs.files->operation_count();
  const qx::testing::MemoryTempDirectory memory;
  int cut_short = 0;
  for (uint64_t n = 1; n <= count; ++n) {
    SCOPED_TRACE("disk full at operation " + std::to_string(n));
    CopyMove full(FaultPlan{FaultPlan::Mode::disk_full, n, 0, {}});
    try {
      full.move("FILE3.ZIP");
    } catch (const RunTimeError&) {
      continue;
    } catch (const Halt&) {
      continue;
    }
    if (!full.bbs.console.showed(NO_ROOM)) continue;
    ++cut_short;
    full.expect_untouched("FILE3.ZIP", content);
    EXPECT_TRUE(fs::is_empty(full.bbs.memory_drive / "AREA"));
  }
  EXPECT_GT(cut_short, 0) << "no write of the copy was cut short";
}

TEST_F(FullDisk, AFileOfExactlyTheFreeSpaceFitsAndOneByteMoreDoesNot) {
  SmallTmpfs small(bbs.memory_drive, 64 * 1024);
  if (!small.mounted()) GTEST_SKIP() << NO_MOUNT;
  fs::create_directories(bbs.memory_drive / "AREA");
  const int64_t free = bbs.files->free_space('F' - 'A' + 1);
  ASSERT_GT(free, 0);
  bbs.bbs.write("C:\\FILES\\UP\\FILE1.ZIP", Bytes(static_cast<size_t>(free) + 1, 1));
  bbs.bbs.write("C:\\FILES\\UP\\FILE2.ZIP", Bytes(static_cast<size_t>(free), 2));

  move("FILE1.ZIP");
  EXPECT_TRUE(bbs.console.showed("WARNING! Destination Drive"));
  expect_untouched("FILE1.ZIP", Bytes(static_cast<size_t>(free) + 1, 1));

  bbs.console.lines.clear();
  move("FILE2.ZIP");
  EXPECT_FALSE(bbs.console.showed("WARNING!"));
  EXPECT_EQ(bbs.read("F:\\AREA\\FILE2.ZIP"), Bytes(static_cast<size_t>(free), 2));
  EXPECT_FALSE(bbs.exists("C:\\FILES\\UP\\FILE2.ZIP"));
  EXPECT_EQ(bbs.bbs.read_hdr(OTHER_FS).size(), 1u);
}

}  // namespace
}  // namespace qx::tovask::testing
