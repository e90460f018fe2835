// Failures inside a deletion or a save that must not leave an area with another
// area's files: a failed search is no missing file, a deletion that cannot set
// all its files aside is not carried out, and a .TMP file that cannot take its
// new number keeps the journal until it has.
#include <gtest/gtest.h>

#include <filesystem>

#include "pallidor/database_files.h"
#include "pallidor/deletions.h"
#include "pallidor/tests/pallidor_bbs.h"
#include "platform/files/file_search.h"
#include "platform/files/run_time_error.h"
#include "tests/support/outside_sentinel.h"

namespace qx::pallidor::testing {
namespace {

struct SearchFailure {
  DosCode code;
  bool means_absent;
};

// Only the codes of "nothing there" let a search answer "no such file".
TEST(SaveFaults, OnlyNothingFoundMeansAbsent) {
  const SearchFailure failures[] = {{DOS_FILE_NOT_FOUND, true},
                                    {DOS_PATH_NOT_FOUND, true},
                                    {DOS_NO_MORE_FILES, true},
                                    {DOS_ACCESS_DENIED, false},
                                    {DOS_DISK_WRITE_ERROR, false}};
  for (const SearchFailure& failure : failures) {
    SCOPED_TRACE(failure.code);
    PallidorBbs bbs;
    bbs.write_areas(numbered_names(2));
    const std::string idx = database_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::idx, AreaNumber{1});
    bbs.bbs.files.set_fault_plan({FaultPlan::Mode::fail_once, 1, failure.code, {}});
    if (failure.means_absent) {
      EXPECT_FALSE(name_exists(bbs.bbs.files, idx));
      bbs.bbs.files.set_fault_plan({FaultPlan::Mode::fail_once, 1, failure.code, {}});
      EXPECT_TRUE(found_names(bbs.bbs.files, idx).empty());
    } else {
      EXPECT_THROW((void)name_exists(bbs.bbs.files, idx), RunTimeError);
      bbs.bbs.files.set_fault_plan({FaultPlan::Mode::fail_once, 1, failure.code, {}});
      EXPECT_THROW((void)found_names(bbs.bbs.files, idx), RunTimeError);
    }
    EXPECT_TRUE(name_exists(bbs.bbs.files, idx));
  }
}

// An earlier save left FDB7.DEL in the TXT directory, so area 7's TXT file
// cannot be set aside: its number would go to area 8 at the save, whose TXT
// file could then not take it.
TEST(SaveFaults, ADeletionThatLeavesAFileBehindIsNotCarriedOut) {
  PallidorBbs bbs;
  bbs.write_areas(numbered_names(8));
  bbs.bbs.write(database_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::txt, AreaNumber{7}, ".DEL"),
                qx::testing::to_bytes("earlier"));
  PallidorState state;
  state.file_base_path = BbsFixture::FILE_BASE_PATH;
  ScriptedConsole console;
  EXPECT_FALSE(rename_to_del(console, state, bbs.bbs.files, static_cast<AreaNumber>(7)));
  EXPECT_NE(console.screen().find("Error: 5 Renaming \\TXT\\FDB7.TXT to .DEL"), std::nullopt)
      << console.screen().dump();
  for (DatabaseKind kind : ALL_KINDS) {
    EXPECT_EQ(bbs.database_text(kind, 7), PallidorBbs::owner_text(kind, "Area 7"));
  }
  EXPECT_EQ(bbs.database_text(DatabaseKind::txt, 7, ".DEL"), "earlier");
  EXPECT_EQ(bbs.database_text(DatabaseKind::idx, 7, ".DEL"), "(none)");
  EXPECT_TRUE(state.deletions.empty());
  EXPECT_FALSE(bbs.exists("Files.JNL"));

  // On the list the area stays, and a save keeps every area's files.
  PallidorBbs listed;
  listed.write_areas(numbered_names(8));
  listed.bbs.write(database_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::txt, AreaNumber{7}, ".DEL"),
                   qx::testing::to_bytes("earlier"));
  ScriptedConsole keys;
  keys.add({Key::Home, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Del,
            'y', Key::Esc, 'y'});
  ASSERT_EQ(listed.run(keys), 0);
  EXPECT_EQ(listed.area_names(), numbered_names(8));
  EXPECT_FALSE(listed.exists("Files.JNL"));
}

// Area 2 has no IDX file, so it does not move and its HDR and TXT files block
// the names that area 3 (pasted at 2) needs: the save publishes FILES.QX, keeps the
// journal, and every start stops until the name is free; then it finishes.
TEST(SaveFaults, ATmpFileThatCannotTakeItsNumberKeepsTheJournal) {
  PallidorBbs bbs;
  bbs.write_areas(numbered_names(3));
  bbs.bbs.remove(database_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::idx, AreaNumber{2}));
  ScriptedConsole save;
  save.add({Key::Home, Key::Down, Key::Down, Key::Left, Key::Home, Key::Down, Key::Right, Key::Esc,
            'y'});
  ASSERT_EQ(bbs.run(save), 0);
  EXPECT_NE(save.screen().find("Error: 5 Renaming \\HDR\\FDB3.TMP"), std::nullopt)
      << save.screen().dump();
  EXPECT_NE(save.screen().find("Files.JNL Kept"), std::nullopt);
  EXPECT_EQ(bbs.area_names(), (std::vector<std::string>{"Area 1", "Area 3", "Area 2"}));
  EXPECT_TRUE(bbs.exists("Files.JNL"));
  EXPECT_EQ(bbs.database_text(DatabaseKind::hdr, 3, ".TMP"),
            PallidorBbs::owner_text(DatabaseKind::hdr, "Area 3"));

  ScriptedConsole blocked;
  blocked.add({Key::Space});
  EXPECT_THROW(bbs.run(blocked), RunTimeError);
  EXPECT_TRUE(bbs.exists("Files.JNL"));

  // The operator gives area 2's HDR and TXT files its new number by hand.
  for (DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::txt}) {
    ASSERT_EQ(bbs.bbs.files.rename(database_file_name(BbsFixture::FILE_BASE_PATH, kind, AreaNumber{2}),
                                   database_file_name(BbsFixture::FILE_BASE_PATH, kind, AreaNumber{3})),
              DOS_OK);
  }
  ScriptedConsole finished;
  finished.add({Key::Space, Key::Esc, 'n'});
  ASSERT_EQ(bbs.run(finished), 0);
  EXPECT_NE(finished.screen_at_key(0).find("Renamed On A Second Try: \\HDR\\FDB3.TMP To "
                                           "\\HDR\\FDB2.HDR"),
            std::nullopt)
      << finished.screen_at_key(0).dump();
  EXPECT_FALSE(bbs.exists("Files.JNL"));
  for (DatabaseKind kind : ALL_KINDS) {
    EXPECT_EQ(bbs.database_text(kind, 2), PallidorBbs::owner_text(kind, "Area 3"));
    EXPECT_EQ(bbs.database_text(kind, 3, ".TMP"), "(none)");
  }
}

// Files.NEW planted as a hard link to area 3's HDR: the save writes a new
// file, and the HDR keeps every byte.
TEST(SaveFaults, AHardLinkAsTheNewAreaFileIsReplacedNotWrittenThrough) {
  PallidorBbs bbs;
  bbs.write_areas(numbered_names(3));
  const std::string hdr = database_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::hdr, AreaNumber{3});
  const qx::testing::Bytes bytes(300, 0x33);
  bbs.bbs.write(hdr, bytes);
  std::filesystem::create_hard_link(bbs.bbs.host(hdr), bbs.bbs.host("Files.NEW"));
  ScriptedConsole save;
  save.add({Key::Home, Key::Down, Key::Left, Key::Home, Key::Right, Key::Esc, 'y'});
  ASSERT_EQ(bbs.run(save), 0);
  EXPECT_EQ(bbs.bbs.read(hdr), bytes);
  EXPECT_NE(bbs.bbs.read("Files.QX"), bytes);
}

// A link planted as Files.NEW is not written through: the save stops with its
// name, FILES.QX stays as it was, and the link and what it points at too.
TEST(SaveFaults, ALinkAsTheNewAreaFileStopsTheSaveAndStays) {
  PallidorBbs bbs;
  bbs.write_areas(numbered_names(3));
  const auto areas = bbs.bbs.read("Files.QX");
  const qx::testing::OutsideSentinel sentinel(bbs.bbs.tree);
  const std::string planted = bbs.bbs.host("Files.NEW");
  qx::testing::plant_link(sentinel.at(qx::testing::OutsideSentinel::FILE_NAME), planted);
  const auto outside = sentinel.contents();
  ScriptedConsole save;
  save.add({Key::Home, Key::Down, Key::Left, Key::Home, Key::Right, Key::Esc, 'y'});
  try {
    bbs.run(save);
    ADD_FAILURE() << "the save wrote through the link";
  } catch (const RunTimeError& stop) {
    EXPECT_EQ(stop.code, DOS_ACCESS_DENIED);
    EXPECT_EQ(stop.where, "create Files.NEW");
  }
  EXPECT_EQ(bbs.bbs.read("Files.QX"), areas);
  EXPECT_TRUE(qx::testing::is_link(planted));
  EXPECT_EQ(sentinel.contents(), outside);
}

}  // namespace
}  // namespace qx::pallidor::testing
