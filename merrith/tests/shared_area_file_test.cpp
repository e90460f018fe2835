// One record change beside another writer of FILES.QX, each step of the other
// writer placed exactly: a list renamed in between the read and the write, a
// field the node writes meanwhile, a stale record written back afterwards.
#include "merrith/shared_area_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "merrith/tests/merrith_fixture.h"

namespace qx::merrith::testing {
namespace {

constexpr AreaNumber AREA{3};

void set_group(AreaRecord& record) {
  record.set_group_number(4711);
}

class SharedAreaFileTest : public MerrithTest {
 protected:
  void SetUp() override { write_busy_areas(5); }

  // FILES.QX written anew with these records and renamed over the old one.
  void replace_list(const std::vector<AreaRecord>& records) {
    const std::string list = bbs.host("Files.QX");
    qx::testing::write_file(list + ".node", qx::testing::records_bytes(records));
    std::filesystem::rename(list + ".node", list);
  }
};

TEST_F(SharedAreaFileTest, AListRenamedInBeforeTheWriteGetsTheChange) {
  SharedAreaFile file(bbs.files);
  std::vector<AreaRecord> edited = areas;
  edited[2].set_kill_days_by_age(77);
  int shown = 0;
  const WrittenChange written = file.change(AREA, set_group, [&] {
    ++shown;
    replace_list(edited);
  });
  file.close();
  EXPECT_EQ(shown, 1) << "the progress line once, the read and change again in the new list";
  AreaRecord expected = edited[2];
  expected.set_group_number(4711);
  EXPECT_EQ(bbs.read_areas(),
            (std::vector<AreaRecord>{areas[0], areas[1], expected, areas[3], areas[4]}));
  EXPECT_EQ(written.record, expected);
}

TEST_F(SharedAreaFileTest, AListRenamedInBetweenTwoChangesGetsTheSecond) {
  SharedAreaFile file(bbs.files);
  (void)file.change(AreaNumber{1}, set_group, [] {});
  replace_list(areas);
  (void)file.change(AREA, set_group, [] {});
  file.close();
  const std::vector<AreaRecord> written = bbs.read_areas();
  EXPECT_EQ(written[0], areas[0]) << "the first change went into the list that was replaced";
  EXPECT_EQ(written[2].group_number(), 4711);
}

TEST_F(SharedAreaFileTest, AFieldTheNodeWritesDuringTheChangeSurvives) {
  SharedAreaFile file(bbs.files);
  const WrittenChange written = file.change(AREA, set_group, [&] {
    std::vector<AreaRecord> edited = bbs.read_areas();
    edited[2].set_kill_days_by_age(77);
    bbs.write_areas(edited);  // in place: the same file
  });
  file.close();
  EXPECT_EQ(bbs.read_areas()[2].kill_days_by_age(), 77);
  EXPECT_EQ(bbs.read_areas()[2].group_number(), 4711);
  EXPECT_EQ(written.end - written.first, 2u) << "the group's two bytes only";
}

TEST_F(SharedAreaFileTest, AChangeAStaleWriterUndidIsMadeAgain) {
  SharedAreaFile file(bbs.files);
  std::vector<WrittenChange> changes{file.change(AREA, set_group, [] {})};
  ASSERT_EQ(bbs.read_areas()[2].group_number(), 4711);
  replace_list(areas);  // the list as a BBS editor read it before the change
  int redone = 0;
  EXPECT_TRUE(keep_changes(file, changes, [&](AreaNumber area) {
    ++redone;
    return file.change(area, set_group, [] {});
  }));
  EXPECT_EQ(file.changes_gone(changes), std::vector<AreaNumber>{});
  file.close();
  EXPECT_EQ(redone, 1);
  EXPECT_EQ(bbs.read_areas()[2].group_number(), 4711);
}

TEST_F(SharedAreaFileTest, AChangeThatChangesNothingWritesNothing) {
  SharedAreaFile file(bbs.files);
  const WrittenChange written = file.change(
      AREA, [](AreaRecord&) {}, [] {});
  EXPECT_FALSE(written.wrote());
  std::vector<WrittenChange> changes{written};
  replace_list({});  // nothing of ours to look for, so no look
  EXPECT_TRUE(keep_changes(file, changes, [](AreaNumber) -> WrittenChange {
    ADD_FAILURE() << "nothing to make again";
    return {};
  }));
  file.close();
}

}  // namespace
}  // namespace qx::merrith::testing
