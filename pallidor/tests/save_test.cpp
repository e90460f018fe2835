// Saves on disk: FILES.QX in the new order with Files.Old, and every moved
// area's database files under its new number, checked by their contents.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "pallidor/database_files.h"
#include "pallidor/deletions.h"
#include "pallidor/tests/pallidor_bbs.h"
#include "platform/files/file_search.h"

namespace qx::pallidor::testing {
namespace {

using qx::testing::Bytes;

// Runs the program with scripted keys on a BBS written by the test, then compares the area list,
// the texts inside the database files and the screen. A test first writes its areas, then calls
// run(), then checks. Since a file's text names its first owner, expect_files(2, "Area 5") proves
// that area 5's files really moved to 2, not just that some files are there.
class Save : public ::testing::Test {
 protected:
  // The parts are played one after another as one key sequence, which lets bar_to() be mixed with
  // single keys. The program's exit code comes back, and the screen can still be read from console
  // afterwards.
  int run(const std::vector<std::vector<ScriptItem>>& parts) {
    for (const auto& part : parts) console.add(part);
    return bbs.run(console);
  }

  // Every kind of database file under `number` belongs to `owner`.
  void expect_files(int number, const std::string& owner, std::string_view extension = {}) {
    for (DatabaseKind kind : ALL_KINDS) {
      EXPECT_EQ(bbs.database_text(kind, number, extension), PallidorBbs::owner_text(kind, owner))
          << kind_text(kind) << " " << number << extension;
    }
  }
  // A moving file carries the .TMP extension under its old number between the two renames, so one
  // found after a save is a file that never reached its new number.
  void expect_no_working_files(int number) {
    for (DatabaseKind kind : ALL_KINDS) {
      EXPECT_EQ(bbs.database_text(kind, number, ".TMP"), "(none)") << number;
    }
  }

  PallidorBbs bbs;
  ScriptedConsole console;
};

// Left cuts the area under the bar and Right pastes it at the bar. With 5 cut and pasted at 2,
// areas 2, 3 and 4 go to 3, 4 and 5, while 1 and 6 stay.
TEST_F(Save, AreaFivePastedAtTwoRenumbersTwoToFive) {
  bbs.write_areas(numbered_names(6));
  // With a Files.Old already there, the save has to replace it; the later check expects the list
  // from just before this save.
  bbs.bbs.write("Files.Old", qx::testing::to_bytes("an older list"));
  const Bytes old_file = bbs.bbs.read("Files.QX");
  ASSERT_EQ(run({bar_to(5), {Key::Left}, bar_to(2), {Key::Right, Key::Esc, 'y'}}), 0);
  EXPECT_EQ(bbs.area_names(),
            (std::vector<std::string>{"Area 1", "Area 5", "Area 2", "Area 3", "Area 4", "Area 6"}));
  const auto records = bbs.bbs.read_areas();
  // Record numbers start at 1 and offsets at 0, so record 5 begins at 4 * AREA_RECORD_SIZE. It is
  // compared with records[1], position 2 of the new list.
  const Bytes record_5(old_file.begin() + 4 * AREA_RECORD_SIZE,
                       old_file.begin() + 5 * AREA_RECORD_SIZE);
  EXPECT_EQ(Bytes(records[1].bytes.begin(), records[1].bytes.end()), record_5) << "carried whole";
  EXPECT_EQ(bbs.bbs.read("Files.Old"), old_file);
  expect_files(1, "Area 1");
  expect_files(2, "Area 5");
  expect_files(3, "Area 2");
  expect_files(4, "Area 3");
  expect_files(5, "Area 4");
  expect_files(6, "Area 6");
  for (int n = 1; n <= 6; ++n) expect_no_working_files(n);
  EXPECT_FALSE(bbs.exists("Files.NEW"));
  EXPECT_FALSE(bbs.exists("Files.JNL"));
  const Screen& screen = console.screen();
  // The status lines in yellow on a cleared screen; the counters in white, each
  // rewritten in place, the first pass's under the rewriting line.
  const std::pair<int, std::string> lines[] = {{1, "\xFE Please Wait..."},
                                               {2, "\xFE Renumbering Database Files..."},
                                               {3, "\xFE Rewriting FILES.QX (6) Records"}};
  for (const auto& [row, text] : lines) {
    EXPECT_EQ(screen.row_text_trimmed(row), text) << screen.dump();
    // The low four bits of the attribute are the text colour; the mask leaves the background out
    // of the comparison.
    EXPECT_EQ(screen.attr(1, row) & 0x0F, 14) << row;
  }
  EXPECT_EQ(screen.row_text_trimmed(4), "6");
  EXPECT_EQ(screen.attr(1, 4) & 0x0F, 15);
  // The cursor is back in column 1 after the last count, which is what makes each number overwrite
  // the one before it.
  EXPECT_EQ(screen.cursor, (CellPosition{1, 4}));
}

// Areas 3 to 10 move up to 4 to 11, and Enter answers the save question like 'y'. The blank at 3
// must have no database files, or it would show those of the old area 3.
TEST_F(Save, BlankInsertedAtThreeOfTen) {
  bbs.write_areas(numbered_names(10));
  ASSERT_EQ(run({bar_to(3), {Key::Ins, Key::Esc, Key::Enter}}), 0);
  const auto records = bbs.bbs.read_areas();
  ASSERT_EQ(records.size(), 11u);
  EXPECT_EQ(records[2], AreaRecord{}) << "168 zero bytes";
  expect_files(1, "Area 1");
  expect_files(2, "Area 2");
  for (DatabaseKind kind : ALL_KINDS) EXPECT_EQ(bbs.database_text(kind, 3), "(none)");
  for (int n = 3; n <= 10; ++n) expect_files(n + 1, "Area " + std::to_string(n));
}

// Names 36 to 40 are empty and at the end, so 35 records remain. No key edits the list, yet the
// shorter result differs from the old file, so this save does rewrite it.
TEST_F(Save, TrailingUnusedAreasAreDropped) {
  auto names = numbered_names(40);
  for (int n = 36; n <= 40; ++n) names[n - 1].clear();
  bbs.write_areas(names);
  ASSERT_EQ(run({{Key::Esc, 'y'}}), 0);
  EXPECT_EQ(bbs.bbs.read_areas().size(), 35u);
  EXPECT_NE(console.screen().find("Rewriting FILES.QX (35) Records"), std::nullopt);
}

// Saved with nothing edited, or with an edit that ends where it began: the new
// list would be the old one byte for byte, so no file changes, and Files.Old
// still holds the list before the last real change.
TEST(UnchangedSave, ChangesNoFile) {
  // The third run cuts area 2 and pastes it back at 2, so the list was edited but ends in its old
  // order.
  const std::vector<std::vector<std::vector<ScriptItem>>> runs = {
      {{Key::Esc, 'y'}},
      {{Key::Esc, Key::Enter}},
      {bar_to(2), {Key::Left}, bar_to(2), {Key::Right, Key::Esc, 'y'}},
  };
  for (size_t i = 0; i < runs.size(); ++i) {
    SCOPED_TRACE("run " + std::to_string(i));
    PallidorBbs bbs;
    bbs.write_areas(numbered_names(6));
    bbs.bbs.write("Files.Old", qx::testing::to_bytes("an older list"));
    const Bytes list = bbs.bbs.read("Files.QX");
    struct stat before {};
    // Equal bytes alone would not show a rewrite with the same content. A new file renamed into
    // place has another inode, so the inode is compared too.
    ASSERT_EQ(::stat(bbs.bbs.host("Files.QX").c_str(), &before), 0);
    ScriptedConsole console;
    for (const auto& part : runs[i]) console.add(part);
    ASSERT_EQ(bbs.run(console), 0);
    struct stat after {};
    ASSERT_EQ(::stat(bbs.bbs.host("Files.QX").c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "FILES.QX written anew";
    EXPECT_EQ(bbs.bbs.read("Files.QX"), list);
    EXPECT_EQ(bbs.bbs.read("Files.Old"), qx::testing::to_bytes("an older list"));
    EXPECT_FALSE(bbs.exists("Files.NEW"));
    EXPECT_FALSE(bbs.exists("Files.JNL"));
    const Screen& screen = console.screen();
    EXPECT_NE(screen.find("The List Is Unchanged"), std::nullopt) << screen.dump();
    EXPECT_EQ(screen.find("Rewriting FILES.QX"), std::nullopt) << screen.dump();
  }
}

// Dropping unused areas from the end would leave no record at all here; the save stops at one.
TEST_F(Save, NothingNamedKeepsOneRecord) {
  bbs.write_areas({"", "", ""});
  ASSERT_EQ(run({{Key::Esc, 'y'}}), 0);
  const auto records = bbs.bbs.read_areas();
  ASSERT_EQ(records.size(), 1u);
  const Bytes old_file = bbs.bbs.read("Files.Old");
  // FILES.QX has been rewritten by now, so the original record 1 is taken from Files.Old.
  EXPECT_EQ(Bytes(records[0].bytes.begin(), records[0].bytes.end()),
            Bytes(old_file.begin(), old_file.begin() + AREA_RECORD_SIZE))
      << "the old record 1 (its reserved bytes are not zero), not a blank one";
}

// Without an IDX file an area's other files are not moved. The list still changes, with area 5 at
// position 2, but the HDR files keep their old numbers and the renumbering line is never shown.
TEST_F(Save, WithoutIdxFilesNothingIsRenamed) {
  bbs.write_areas(numbered_names(5));
  for (int n = 1; n <= 5; ++n)
    bbs.bbs.remove(database_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::idx, AreaNumber{n}));
  ASSERT_EQ(run({bar_to(5), {Key::Left}, bar_to(2), {Key::Right, Key::Esc, 'y'}}), 0);
  EXPECT_EQ(bbs.area_names()[1], "Area 5");
  for (int n = 1; n <= 5; ++n) {
    EXPECT_EQ(bbs.database_text(DatabaseKind::hdr, n),
              PallidorBbs::owner_text(DatabaseKind::hdr, "Area " + std::to_string(n)));
  }
  EXPECT_EQ(console.screen().find("Renumbering"), std::nullopt);
}

// Area 5 has no IDX file: its HDR and TXT stay under 5, so area 4, now at 5,
// cannot take those names; its files keep their .TMP names and the operator is
// told. Nothing is overwritten.
TEST_F(Save, AreaWithoutIdxKeepsItsFilesUnderItsOldNumber) {
  bbs.write_areas(numbered_names(5));
  bbs.bbs.remove(database_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::idx, AreaNumber{5}));
  // The new order is 1, 5, 2, 3, 4. Area 4 goes to number 5, where the IDX name is free but the
  // HDR and TXT names are still taken by area 5.
  ASSERT_EQ(run({bar_to(5), {Key::Left}, bar_to(2), {Key::Right, Key::Esc, 'y'}}), 0);
  EXPECT_EQ(bbs.database_text(DatabaseKind::hdr, 5),
            PallidorBbs::owner_text(DatabaseKind::hdr, "Area 5"));
  EXPECT_EQ(bbs.database_text(DatabaseKind::txt, 5),
            PallidorBbs::owner_text(DatabaseKind::txt, "Area 5"));
  // Area 5 is now at 2 but had no IDX file to bring, and area 2's own has gone to 3.
  EXPECT_EQ(bbs.database_text(DatabaseKind::idx, 2), "(none)");
  expect_files(3, "Area 2");
  expect_files(4, "Area 3");
  EXPECT_EQ(bbs.database_text(DatabaseKind::idx, 5),
            PallidorBbs::owner_text(DatabaseKind::idx, "Area 4"));
  // The working name keeps the old number, 4. It does not clash with area 3's files, now under 4
  // with their normal extensions.
  EXPECT_EQ(bbs.database_text(DatabaseKind::hdr, 4, ".TMP"),
            PallidorBbs::owner_text(DatabaseKind::hdr, "Area 4"));
  const Screen& screen = console.screen();
  EXPECT_NE(screen.find("Error: 5 Renaming \\HDR\\FDB4.TMP"), std::nullopt) << screen.dump();
  EXPECT_NE(screen.find("To \\HDR\\FDB5.HDR"), std::nullopt);
}

// Area 4 has its IDX file but no HDR file: the save moves the files it has and
// goes on, instead of stopping halfway with files under working names.
TEST_F(Save, MovedAreaWithoutHdrMovesTheFilesItHas) {
  bbs.write_areas(numbered_names(5));
  bbs.bbs.remove(database_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::hdr, AreaNumber{4}));
  ASSERT_EQ(run({bar_to(5), {Key::Left}, bar_to(2), {Key::Right, Key::Esc, 'y'}}), 0);
  EXPECT_EQ(bbs.database_text(DatabaseKind::idx, 5),
            PallidorBbs::owner_text(DatabaseKind::idx, "Area 4"));
  EXPECT_EQ(bbs.database_text(DatabaseKind::txt, 5),
            PallidorBbs::owner_text(DatabaseKind::txt, "Area 4"));
  // Area 5's HDR has left for 2 and area 4 has none to put in its place, so the name must be empty
  // and not hold a leftover.
  EXPECT_EQ(bbs.database_text(DatabaseKind::hdr, 5), "(none)");
  expect_files(2, "Area 5");
  expect_files(3, "Area 2");
  for (int n = 1; n <= 5; ++n) expect_no_working_files(n);
  EXPECT_EQ(console.screen().find("Error"), std::nullopt) << console.screen().dump();
}

TEST_F(Save, AreasThatDoNotMoveKeepTheirFiles) {
  bbs.write_areas(numbered_names(7));
  // Cutting area 3 leaves the bar at position 3, now area 4. Two Downs bring it to area 6 at
  // position 5, and the paste goes in front of that, so numbers from 6 on do not change.
  ASSERT_EQ(run({bar_to(3), {Key::Left, Key::Down, Key::Down, Key::Right, Key::Esc, 'y'}}), 0);
  EXPECT_EQ(bbs.area_names(), (std::vector<std::string>{"Area 1", "Area 2", "Area 4", "Area 5",
                                                        "Area 3", "Area 6", "Area 7"}));
  for (int n : {1, 2, 6, 7}) expect_files(n, "Area " + std::to_string(n));
  expect_files(3, "Area 4");
  expect_files(5, "Area 3");
}

TEST_F(Save, DeletionThenNoRestoresOnlyThisRunsFiles) {
  bbs.write_areas(numbered_names(8));
  // An earlier save left the files of a deleted area 3 behind.
  bbs.write_database_files(3, "Area 3");
  for (DatabaseKind kind : ALL_KINDS) {
    bbs.bbs.write(database_file_name(BbsFixture::FILE_BASE_PATH, kind, AreaNumber{3}, ".DEL"),
                  qx::testing::to_bytes("earlier"));
  }
  const Bytes old_file = bbs.bbs.read("Files.QX");
  // Answering 'n' renames back the .DEL files this run made for area 7. Those of area 3 were there
  // before the run, so they must keep their text and must not replace area 3's present files.
  ASSERT_EQ(run({bar_to(7), {Key::Del, 'y', Key::Esc, 'n'}}), 0);
  EXPECT_EQ(bbs.bbs.read("Files.QX"), old_file);
  expect_files(7, "Area 7");
  expect_no_working_files(7);
  for (DatabaseKind kind : ALL_KINDS) {
    EXPECT_EQ(bbs.database_text(kind, 7, ".DEL"), "(none)");
    EXPECT_EQ(bbs.database_text(kind, 3, ".DEL"), "earlier");
  }
  expect_files(3, "Area 3");
  EXPECT_FALSE(bbs.exists("Files.JNL"));
}

TEST_F(Save, DeletionThenYesKeepsTheDelFiles) {
  bbs.write_areas(numbered_names(8));
  ASSERT_EQ(run({bar_to(7), {Key::Del, Key::Enter, Key::Esc, 'y'}}), 0);
  auto names = numbered_names(8);
  // Index 6 is area 7. Area 8 then takes number 7, so its files and the deleted area's .DEL files
  // share that number and differ in extension.
  names.erase(names.begin() + 6);
  EXPECT_EQ(bbs.area_names(), names);
  expect_files(7, "Area 7", ".DEL");
  expect_files(7, "Area 8");
  EXPECT_FALSE(bbs.exists("Files.JNL"));
}

// A kind that cannot be set aside is reported on its own line and the others
// still go; nothing is journaled for files that were not there.
TEST_F(Save, RenameToDelReportsEachFailedKind) {
  bbs.write_areas(numbered_names(9));
  bbs.bbs.remove(database_file_name(BbsFixture::FILE_BASE_PATH, DatabaseKind::txt, AreaNumber{9}));
  PallidorState state;
  state.file_base_path = BbsFixture::FILE_BASE_PATH;
  // Called directly, without the list. The missing TXT file gives error 2 and the other two kinds
  // are still set aside; a .DEL name that is already taken gives error 5 and undoes the whole
  // deletion instead.
  rename_to_del(console, state, bbs.bbs.files, static_cast<AreaNumber>(9));
  EXPECT_EQ(console.screen().row_text_trimmed(2), "Error: 2 Renaming \\TXT\\FDB9.TXT to .DEL");
  EXPECT_EQ(bbs.database_text(DatabaseKind::idx, 9, ".DEL"),
            PallidorBbs::owner_text(DatabaseKind::idx, "Area 9"));
  ASSERT_EQ(state.deletions.size(), 1u);
  EXPECT_EQ(state.deletions[0].kinds,
            (std::vector<DatabaseKind>{DatabaseKind::idx, DatabaseKind::hdr}));
  EXPECT_TRUE(bbs.exists("Files.JNL"));

  // AreaNumber::none is formatted as number 0. No FDB0 files exist, so each rename fails and no
  // second entry is added to state.deletions.
  rename_to_del(console, state, bbs.bbs.files, AreaNumber::none);
  EXPECT_NE(console.screen().find("Error: 2 Renaming \\HDR\\FDB0.HDR to .DEL"), std::nullopt)
      << console.screen().dump();
  EXPECT_EQ(state.deletions.size(), 1u);
}

TEST_F(Save, NameExistsSearchesTheWholePath) {
  // The directory is 3 + 70 + 1 = 74 characters and "FDB*.*" adds 6, so the pattern has 80. A
  // search that cut it short would lose the end of the wildcard.
  const std::string directory = "C:\\" + std::string(70, 'D') + "\\";
  bbs.bbs.make_directory(directory);
  bbs.bbs.write(directory + "FDB12.IDX", qx::testing::to_bytes("x"));
  const std::string pattern = directory + "FDB*.*";
  ASSERT_GT(pattern.size(), 79u);
  EXPECT_TRUE(name_exists(bbs.bbs.files, pattern));
  EXPECT_FALSE(name_exists(bbs.bbs.files, directory + "FDB*.TMP"));
  erase_if_exists(bbs.bbs.files, directory + "FDB12.IDX");
  EXPECT_FALSE(name_exists(bbs.bbs.files, pattern));
  erase_if_exists(bbs.bbs.files, directory + "FDB12.IDX");  // nothing there: no stop
}

TEST_F(Save, RecordsBehindAreaThousandKeepTheirNumbers) {
  // Only a few areas have database files, to keep the directories small.
  std::vector<qx::testing::AreaDraft> drafts(1002);
  // The drafts go straight to the fixture because PallidorBbs::write_areas would create three
  // files for each of the 1002 names, 3006 in all.
  for (int n = 1; n <= 1002; ++n) drafts[n - 1].name = "Area " + std::to_string(n);
  bbs.bbs.write_areas(drafts);
  // Areas 2, 3 and 1000 lie at the ends of the range that moves, and 1001 is the first one behind
  // it.
  for (int n : {2, 3, 1000, 1001}) bbs.write_database_files(n, "Area " + std::to_string(n));
  const Bytes old_file = bbs.bbs.read("Files.QX");
  // Area 2 is cut and never pasted, so the save itself has to put it back. Areas 3 to 1000 move
  // down by one, to 2 to 999, and area 2 lands at 1000.
  ASSERT_EQ(run({bar_to(2), {Key::Left, Key::Esc, 'y'}}), 0);
  const Bytes saved = bbs.bbs.read("Files.QX");
  ASSERT_EQ(saved.size(), old_file.size());
  const auto tail = [](const Bytes& bytes) {
    return Bytes(bytes.end() - 2 * AREA_RECORD_SIZE, bytes.end());
  };
  // The last two records, 1001 and 1002, must stay the same byte for byte and at the same place,
  // which the equal file sizes confirm.
  EXPECT_EQ(tail(saved), tail(old_file));
  const auto records = bbs.bbs.read_areas();
  EXPECT_EQ(records[1].name(), "Area 3");
  EXPECT_EQ(records[998].name(), "Area 1000");
  EXPECT_EQ(records[999].name(), "Area 2") << "put back behind the last named position";
  expect_files(2, "Area 3");
  expect_files(1001, "Area 1001");
  expect_files(1000, "Area 2");
  expect_files(999, "Area 1000");
}

}  // namespace
}  // namespace qx::pallidor::testing
