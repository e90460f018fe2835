// A move never reaches outside the BBS through a planted entry: a source that
// is a link (to a file, to a device) or a pipe is "Unable To Open", as a
// missing file is; a target name held by a link, dangling or not, "Exists",
// on a rename and on a copy alike. Whatever the links point at stays as it
// was, and the file stays in its area with its records.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "platform/files/run_time_error.h"
#include "tests/support/outside_sentinel.h"
#include "tovask/screens/move_files.h"
#include "tovask/tests/move_fixture.h"

namespace qx::tovask::testing {
namespace {

namespace fs = std::filesystem;
using qx::testing::OutsideSentinel;

struct LinkCase {
  const char* name;
  int target;
  // Where the entry is planted, and what it is.
  std::string planted_at;
  std::function<void(const OutsideSentinel&, const fs::path&)> plant;
  std::string message;  // the start of a row-24 text shown
};

void link_to_outside_file(const OutsideSentinel& sentinel, const fs::path& at) {
  qx::testing::plant_link(sentinel.at(OutsideSentinel::FILE_NAME), at);
}

void dangling_link(const OutsideSentinel& sentinel, const fs::path& at) {
  qx::testing::plant_link(sentinel.at(OutsideSentinel::MISSING_NAME), at);
}

class MoveThroughLinks : public ::testing::TestWithParam<LinkCase> {
 protected:
  MoveBbs bbs;
  OutsideSentinel sentinel{bbs.bbs.tree};
};

TEST_P(MoveThroughLinks, NeverLeavesTheBbs) {
  const LinkCase& test = GetParam();
  const fs::path planted = bbs.host(test.planted_at);
  if (fs::exists(fs::symlink_status(planted))) fs::remove(planted);
  test.plant(sentinel, planted);
  const auto outside = sentinel.contents();
  const auto kind = fs::symlink_status(planted).type();
  const auto upload_database = qx::testing::make_database(upload_files());
  const auto target_hdr = bbs.bbs.read_hdr(test.target);

  bbs.load(UPLOADS);
  bbs.tag({"FILE1.ZIP"});
  bbs.leave_list();
  bbs.bar_on(test.target);
  bbs.console.add({MouseEvent{}, 'x'});
  move_tagged_files(*bbs.state);

  EXPECT_TRUE(bbs.console.showed(test.message)) << ::testing::PrintToString(bbs.console.lines);
  EXPECT_EQ(sentinel.contents(), outside);
  EXPECT_EQ(fs::symlink_status(planted).type(), kind);
  EXPECT_EQ(bbs.bbs.read_hdr(test.target), target_hdr);
  auto hdr = bbs.bbs.read_hdr(UPLOADS);
  ASSERT_EQ(hdr.size(), upload_database.hdr.size());
  hdr[0].set_flags(0);  // an existing target marks the source's record
  EXPECT_EQ(hdr, upload_database.hdr);
  EXPECT_EQ(bbs.bbs.read_idx(UPLOADS), upload_database.idx);
}

INSTANTIATE_TEST_SUITE_P(
    Moves, MoveThroughLinks,
    ::testing::Values(LinkCase{"dangling_link_as_target_of_a_rename", DOWNLOADS,
                               "C:\\FILES\\DL\\FILE1.ZIP", dangling_link,
                               "c:\\FILES\\DL\\FILE1.ZIP Exists... Skipping"},
                      LinkCase{"link_as_target_on_another_drive", DRIVE_D, "D:\\FILES\\FILE1.ZIP",
                               link_to_outside_file, "D:\\FILES\\FILE1.ZIP Exists... Skipping"},
                      LinkCase{"dangling_link_as_target_of_a_copy", OTHER_FS, "F:\\AREA\\FILE1.ZIP",
                               dangling_link, "F:\\AREA\\FILE1.ZIP Exists... Skipping"},
                      LinkCase{"source_linked_to_an_outside_file", DOWNLOADS,
                               "C:\\FILES\\UP\\FILE1.ZIP", link_to_outside_file,
                               "Unable To Open C:\\FILES\\UP\\FILE1.ZIP"},
                      LinkCase{"source_linked_to_a_device", OTHER_FS, "C:\\FILES\\UP\\FILE1.ZIP",
                               [](const OutsideSentinel&, const fs::path& at) {
                                 qx::testing::plant_link("/dev/zero", at);
                               },
                               "Unable To Open C:\\FILES\\UP\\FILE1.ZIP"},
                      LinkCase{"source_is_a_pipe", OTHER_FS, "C:\\FILES\\UP\\FILE1.ZIP",
                               [](const OutsideSentinel&, const fs::path& at) {
                                 ASSERT_EQ(mkfifo(at.c_str(), 0666), 0);
                               },
                               "Unable To Open C:\\FILES\\UP\\FILE1.ZIP"}),
    [](const auto& test) { return std::string(test.param.name); });

// The journal is written through its work file before the file leaves: a link
// planted as that work file stops the move with its name, the file stays in
// its area, and the link's target is not written.
TEST(MoveJournalThroughLinks, ALinkAsTheWorkFileStopsTheMoveBeforeTheFileLeaves) {
  MoveBbs bbs;
  const OutsideSentinel sentinel(bbs.bbs.tree);
  const fs::path work = bbs.host("C:\\QX\\Files.MVT");
  qx::testing::plant_link(sentinel.at(OutsideSentinel::FILE_NAME), work);
  const auto outside = sentinel.contents();
  const Bytes file = bbs.read("C:\\FILES\\UP\\FILE1.ZIP");

  bbs.load(UPLOADS);
  bbs.tag({"FILE1.ZIP"});
  bbs.leave_list();
  bbs.bar_on(DOWNLOADS);
  bbs.console.add({MouseEvent{}, 'x'});
  try {
    move_tagged_files(*bbs.state);
    ADD_FAILURE() << "the move wrote its journal through the link";
  } catch (const RunTimeError& stop) {
    EXPECT_EQ(stop.code, DOS_ACCESS_DENIED);
    EXPECT_EQ(stop.where, "create C:\\QX\\Files.MVT");
  }
  EXPECT_EQ(bbs.read("C:\\FILES\\UP\\FILE1.ZIP"), file);
  EXPECT_FALSE(bbs.exists("C:\\FILES\\DL\\FILE1.ZIP"));
  EXPECT_TRUE(qx::testing::is_link(work));
  EXPECT_EQ(sentinel.contents(), outside);
}

}  // namespace
}  // namespace qx::tovask::testing
