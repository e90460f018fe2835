// What the start does with a journal: a save that cannot be completed is undone,
// and an editing journal gives the deleted areas their files back.
#include <gtest/gtest.h>

#include "pallidor/journal.h"
#include "pallidor/tests/pallidor_bbs.h"
#include "platform/files/run_time_error.h"

namespace qx::pallidor::testing {
namespace {

const std::vector<std::string> NAMES = {"Area 1", "Area 2", "Area 3", "Area 4", "Area 5"};

class Recovery : public ::testing::Test {
 protected:
  void SetUp() override { bbs.write_areas(NAMES); }

  void expect_every_area_at_home() {
    EXPECT_EQ(bbs.area_names(), NAMES);
    for (int n = 1; n <= 5; ++n) {
      for (DatabaseKind kind : ALL_KINDS) {
        EXPECT_EQ(bbs.database_text(kind, n), PallidorBbs::owner_text(kind, NAMES[n - 1])) << n;
      }
    }
    EXPECT_FALSE(bbs.exists("Files.JNL"));
    EXPECT_FALSE(bbs.exists("Files.NEW"));
  }

  PallidorBbs bbs;
};

// Area 5 pasted at 2, area 2 deleted. A .TMP name that some earlier program
// left in the way stops the save in its first pass; the next start cannot
// complete it either and puts every file back, the deleted area's included.
TEST_F(Recovery, SaveThatCannotBeCompletedIsUndone) {
  const std::string stale =
      database_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::idx, AreaNumber{5}, ".TMP");
  bbs.bbs.write(stale, qx::testing::to_bytes("stale"));
  const qx::testing::Bytes old_file = bbs.bbs.read("Files.QX");
  ScriptedConsole cut_and_save({Key::Home, Key::Down, Key::Down, Key::Down, Key::Down, Key::Left,
                                Key::Up, Key::Up, Key::Up, Key::Right, Key::Down, Key::Del, 'y',
                                Key::Esc, 'y'});
  try {
    bbs.run(cut_and_save);
    FAIL() << "the save went through";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_ACCESS_DENIED);
  }
  ASSERT_TRUE(bbs.exists("Files.JNL"));

  ScriptedConsole restart({Key::Space, Key::Esc, 'n'});
  ASSERT_EQ(bbs.run(restart), 0);
  const Screen report = restart.screen_at_key(0);
  EXPECT_NE(report.find("The Save Cannot Be Completed: Runtime error 5"), std::nullopt)
      << report.dump();
  EXPECT_NE(report.find("Save Undone"), std::nullopt);
  EXPECT_EQ(bbs.bbs.read("Files.QX"), old_file);
  expect_every_area_at_home();
  EXPECT_EQ(bbs.database_text(DatabaseKind::idx, 5, ".TMP"), "stale");
}

TEST_F(Recovery, EditingJournalRenamesTheDeletionsBack) {
  for (DatabaseKind kind : {DatabaseKind::txt, DatabaseKind::idx}) {
    ASSERT_EQ(bbs.bbs.files.rename(database_file_name(BbsFixture::FILE_BASE_PATH, kind, AreaNumber{2}),
                                   database_file_name(BbsFixture::FILE_BASE_PATH, kind, AreaNumber{2}, ".DEL")),
              DOS_OK);
  }
  write_journal(
      bbs.bbs.files,
      editing_journal(NAMES.size(), {{static_cast<AreaNumber>(2),
                                      {DatabaseKind::txt, DatabaseKind::idx, DatabaseKind::hdr}}}));
  ScriptedConsole restart({Key::Space, Key::Esc, 'n'});
  ASSERT_EQ(bbs.run(restart), 0);
  EXPECT_NE(restart.screen_at_key(0).find("It Ended Without Saving: 2 Database Files"),
            std::nullopt)
      << restart.screen_at_key(0).dump();
  expect_every_area_at_home();
}

// Once Files.NEW is complete the save only goes forward; with neither Files.NEW
// nor Files.QX there it stops and keeps its journal.
TEST_F(Recovery, PublishingWithNeitherAreaFileStops) {
  Journal journal;
  journal.phase = JournalPhase::publishing;
  journal.area_records = NAMES.size();
  for (int n = 1; n <= 5; ++n) journal.order.push_back(static_cast<AreaNumber>(n));
  write_journal(bbs.bbs.files, journal);
  ASSERT_EQ(bbs.bbs.files.rename("Files.QX", "Files.Old"), DOS_OK);
  ScriptedConsole restart;
  EXPECT_THROW(bbs.run(restart), RunTimeError);
  EXPECT_TRUE(bbs.exists("Files.JNL"));
  EXPECT_TRUE(bbs.exists("Files.Old"));
}

// A journal that was cut or damaged is never acted on: the start says so,
// changes nothing, and leaves the journal for the sysop.
TEST_F(Recovery, DamagedJournalIsLeftAndNothingChanges) {
  Journal journal;
  journal.deletions = {{static_cast<AreaNumber>(2), {DatabaseKind::hdr}}};
  const std::string whole = journal_text(journal);
  const std::string texts[] = {whole.substr(0, whole.size() / 2), whole + whole,
                               "pallidor journal\nphase moving\n"};
  for (const std::string& text : texts) {
    bbs.bbs.write("Files.JNL", qx::testing::to_bytes(text));
    bbs.bbs.write("Files.JNT", qx::testing::to_bytes("work"));
    const qx::testing::Bytes areas = bbs.bbs.read("Files.QX");
    ScriptedConsole restart({Key::Esc, 'n'});
    try {
      bbs.run(restart);
      FAIL() << "the start went on";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code, DOS_READ_PAST_END);
    }
    EXPECT_NE(restart.screen().find("Files.JNL Is Damaged: Nothing Was Changed"), std::nullopt)
        << restart.screen().dump();
    EXPECT_EQ(bbs.bbs.read("Files.JNL"), qx::testing::to_bytes(text));
    EXPECT_TRUE(bbs.exists("Files.JNT"));
    EXPECT_EQ(bbs.bbs.read("Files.QX"), areas);
    EXPECT_EQ(bbs.area_names(), NAMES);
  }
}

}  // namespace
}  // namespace qx::pallidor::testing
