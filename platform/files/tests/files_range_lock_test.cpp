// Byte-range locks on open files: two opens of one file are two holders, as a
// node's program and ours are; a range held by the other waits, up to a bound.
#include <gtest/gtest.h>

#include <thread>

#include "platform/files/tests/files_drive_c.h"

namespace qx {
namespace {

using namespace std::chrono_literals;
using testing::DriveC;

struct TwoHolders {
  TwoHolders() {
    drive.tree.write("c/QX/FDB1.HDR", testing::Bytes(1000, 7));
    ours = drive.files.open("FDB1.HDR", 1).value;
    theirs = drive.files.open("FDB1.HDR", 1).value;
  }
  DriveC drive;
  DosFile ours;
  DosFile theirs;
};

TEST(RangeLockTest, ARangeHeldByAnotherHolderIsRefusedAfterTheWaitAndOthersAreFree) {
  struct Case {
    uint64_t offset, length;
    DosCode expected;
  };
  const Case cases[] = {
      {0, 194, DOS_LOCK_VIOLATION},    // the same record
      {100, 10, DOS_LOCK_VIOLATION},   // inside it
      {193, 2, DOS_LOCK_VIOLATION},    // across its last byte
      {194, 194, DOS_OK},              // the next record
      {0, 0, DOS_LOCK_VIOLATION},      // the whole file
      {1000, 0, DOS_OK},               // the end, where an append goes
  };
  for (const Case& c : cases) {
    TwoHolders files;
    ASSERT_EQ(files.ours.lock_range(0, 194, 0ms), DOS_OK);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(files.theirs.lock_range(c.offset, c.length, 20ms), c.expected) << c.offset << "+" << c.length;
    if (c.expected != DOS_OK) {
      EXPECT_GE(std::chrono::steady_clock::now() - start, 20ms);
    }
  }
}

TEST(RangeLockTest, AnUnlockOrACloseFreesTheRange) {
  TwoHolders files;
  ASSERT_EQ(files.ours.lock_range(0, 0, 0ms), DOS_OK);
  ASSERT_EQ(files.ours.unlock_range(0, 0), DOS_OK);
  EXPECT_EQ(files.theirs.lock_range(0, 194, 0ms), DOS_OK);
  ASSERT_EQ(files.theirs.close(), DOS_OK);
  EXPECT_EQ(files.ours.lock_range(0, 194, 0ms), DOS_OK);
}

TEST(RangeLockTest, AWaitEndsAsSoonAsTheHolderLetsGo) {
  TwoHolders files;
  ASSERT_EQ(files.theirs.lock_range(0, 194, 0ms), DOS_OK);
  std::thread holder([&] {
    std::this_thread::sleep_for(30ms);
    EXPECT_EQ(files.theirs.unlock_range(0, 194), DOS_OK);
  });
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(files.ours.lock_range(0, 194, 5s), DOS_OK);
  EXPECT_LT(std::chrono::steady_clock::now() - start, 2s);
  holder.join();
}

TEST(RangeLockTest, AFaultPlanCountsALockAsAFileOperation) {
  DriveC drive;
  drive.tree.write("c/QX/FDB1.HDR", testing::Bytes(10, 7));
  drive.files.set_fault_plan(FaultPlan{FaultPlan::Mode::fail_once, 2, DOS_ACCESS_DENIED, {}});
  DosFile file = drive.files.open("FDB1.HDR", 1).value;
  EXPECT_EQ(file.lock_range(0, 0, 0ms), DOS_ACCESS_DENIED);
  EXPECT_EQ(file.lock_range(0, 0, 0ms), DOS_OK);
}

}  // namespace
}  // namespace qx
