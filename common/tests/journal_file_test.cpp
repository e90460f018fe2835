// A journal's file is read only when it is no larger than its program ever
// writes: a sparse file of gigabytes under the name is damaged at once,
// without a byte of it read, and so is one that grows while it is read.
#include "common/journal_file.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tests/support/temp_tree.h"

namespace qx {
namespace {

using testing::TempTree;

class JournalFileTest : public ::testing::Test {
 protected:
  JournalFileTest() : files(DriveMap::parse("C=" + tree.path("c").string()), tree.path("c").string()) {
    tree.make_directory("c");
  }
  TempTree tree;
  FileSystem files;
};

TEST_F(JournalFileTest, ReadsWhatFitsAndRefusesWhatCannotBeTheProgramsUnread) {
  EXPECT_EQ(read_journal_file(files, "J.JNL", 10).found, JournalFound::none);
  write_journal_file(files, "J.JNL", "J.TMP", "0123456789");
  const JournalText whole = read_journal_file(files, "J.JNL", 10);
  EXPECT_EQ(whole.found, JournalFound::whole);
  EXPECT_EQ(whole.text, "0123456789");
  EXPECT_EQ(read_journal_file(files, "J.JNL", 9).found, JournalFound::damaged);

  // 16 GB, a few bytes on disk: refused before any of it is read.
  std::filesystem::resize_file(tree.path("c/J.JNL"), uint64_t{16} << 30);
  const auto start = std::chrono::steady_clock::now();
  const JournalText huge = read_journal_file(files, "J.JNL", uint64_t{1} << 20);
  EXPECT_EQ(huge.found, JournalFound::damaged);
  EXPECT_EQ(huge.text, "");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

// Files.MVT or Files.JNT planted as a hard link to FILES.QX: the journal is
// written to a new file, and FILES.QX keeps every byte.
TEST_F(JournalFileTest, AWorkFileHardLinkedToFilesQxLeavesItAsItWas) {
  tree.write("c/FILES.QX", testing::Bytes{1, 2, 3});
  std::filesystem::create_hard_link(tree.path("c/FILES.QX"), tree.path("c/J.TMP"));
  write_journal_file(files, "J.JNL", "J.TMP", "journal");
  EXPECT_EQ(tree.read("c/FILES.QX"), (testing::Bytes{1, 2, 3}));
  EXPECT_EQ(read_journal_file(files, "J.JNL", 100).text, "journal");
  EXPECT_FALSE(std::filesystem::exists(tree.path("c/J.TMP")));
}

}  // namespace
}  // namespace qx
