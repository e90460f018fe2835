// Block copies of one open file into another: a buffer's worth at a time, both
// positions moved on, the file whole at the end, whether the kernel copies
// within one file system or between two (disk and memory).
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "platform/files/file_system.h"
#include "tests/support/memory_temp_directory.h"
#include "tests/support/temp_tree.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::TempTree;

// C: in the usual temporary directory, M: in memory.
struct TwoDrives {
  TwoDrives() {
    {
      const testing::MemoryTempDirectory in_memory;
      memory = std::make_unique<TempTree>();
    }
    disk.make_directory("c");
    memory->make_directory("m");
    files = std::make_unique<FileSystem>(
        DriveMap::parse("C=" + disk.path("c").string() + ";M=" + memory->path("m").string()),
        disk.path("c").string());
  }
  TempTree disk;
  std::unique_ptr<TempTree> memory;
  std::unique_ptr<FileSystem> files;
};

struct Copy {
  const char* target;
  const char* on_host;  // "c/..." on disk, "m/..." in memory
};

// From C: to C: (the kernel copies) and to M: (between two file systems).
const Copy ONE_AND_TWO_FILE_SYSTEMS[] = {{"C:\\SAME.DAT", "c/SAME.DAT"}, {"M:\\OTHER.DAT", "m/OTHER.DAT"}};

TEST(BlockCopyTest, CopiesWholeABufferAtATime) {
  const Bytes ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  for (const Copy& copy : ONE_AND_TWO_FILE_SYSTEMS) {
    TwoDrives drives;
    drives.disk.write("c/TEN.DAT", ten);
    auto source = drives.files->open("C:\\TEN.DAT", 1, FileAccess::read_only);
    auto target = drives.files->create(copy.target, 1);
    ASSERT_TRUE(source.ok() && target.ok()) << copy.target;
    // The copy goes on at the target's position, behind what it holds.
    const Bytes before = {9, 9};
    ASSERT_EQ(target.value.block_write(before).value, 2u);
    std::array<uint8_t, 4> buffer{};
    std::vector<size_t> blocks;
    for (;;) {
      const DosResult<DosFile::BlockCopy> block = target.value.copy_block(source.value, buffer);
      ASSERT_EQ(block.code, DOS_OK) << copy.target;
      ASSERT_EQ(block.value.written, block.value.read) << copy.target;
      if (block.value.read == 0) break;
      blocks.push_back(block.value.read);
    }
    EXPECT_EQ(blocks, (std::vector<size_t>{4, 4, 2})) << copy.target;
    EXPECT_EQ(source.value.position().value, 10u) << copy.target;
    EXPECT_EQ(target.value.position().value, 12u) << copy.target;
    ASSERT_EQ(target.value.close(), DOS_OK);
    const TempTree& tree = copy.on_host[0] == 'c' ? drives.disk : *drives.memory;
    EXPECT_EQ(tree.read(copy.on_host), (Bytes{9, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << copy.target;
  }
}

// A source that grows or shrinks while it is copied is copied as it stands
// when each block is read: the blocks before the last trust its size from
// before, so a shrunken source shows as a short block, then its end.
TEST(BlockCopyTest, FollowsASourceThatChangesSizeMidCopy) {
  struct Change {
    Bytes after_first_block;
    std::vector<size_t> later_blocks;
  };
  const Change changes[] = {{{1, 2, 3, 4, 5, 6}, {2}}, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, {4, 4, 1}}};
  for (const Copy& copy : ONE_AND_TWO_FILE_SYSTEMS) {
    for (const Change& change : changes) {
      TwoDrives drives;
      drives.disk.write("c/TEN.DAT", Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
      auto source = drives.files->open("C:\\TEN.DAT", 1, FileAccess::read_only);
      auto target = drives.files->create(copy.target, 1);
      ASSERT_TRUE(source.ok() && target.ok()) << copy.target;
      std::array<uint8_t, 4> buffer{};
      ASSERT_EQ(target.value.copy_block(source.value, buffer).value.read, 4u);
      drives.disk.write("c/TEN.DAT", change.after_first_block);
      std::vector<size_t> blocks;
      for (;;) {
        const DosResult<DosFile::BlockCopy> block = target.value.copy_block(source.value, buffer);
        ASSERT_EQ(block.code, DOS_OK) << copy.target;
        if (block.value.read == 0) break;
        blocks.push_back(block.value.read);
      }
      EXPECT_EQ(blocks, change.later_blocks) << copy.target;
      ASSERT_EQ(target.value.close(), DOS_OK);
      const TempTree& tree = copy.on_host[0] == 'c' ? drives.disk : *drives.memory;
      EXPECT_EQ(tree.read(copy.on_host), change.after_first_block) << copy.target;
    }
  }
}

// Only a file open for writing takes a copy, and only from an open file.
TEST(BlockCopyTest, RefusesWhatAWriteWouldRefuse) {
  TwoDrives drives;
  drives.disk.write("c/TEN.DAT", Bytes{1, 2});
  auto source = drives.files->open("C:\\TEN.DAT", 1, FileAccess::read_only);
  auto reading = drives.files->open("C:\\TEN.DAT", 1, FileAccess::read_only);
  std::array<uint8_t, 4> buffer{};
  EXPECT_EQ(reading.value.copy_block(source.value, buffer).code, DOS_ACCESS_DENIED);
  auto target = drives.files->create("C:\\NEW.DAT", 1);
  DosFile closed;
  EXPECT_EQ(target.value.copy_block(closed, buffer).code, DOS_FILE_NOT_OPEN);
  EXPECT_EQ(drives.disk.read("c/NEW.DAT"), Bytes{});
}

}  // namespace
}  // namespace qx
