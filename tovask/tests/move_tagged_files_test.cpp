// The move of tagged files through the scripted console: the file's way (a
// rename keeps the inode, a copy keeps contents and date), the checks that skip
// a file, the refusals, the abort question, and the databases afterwards.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/console/colours.h"
#include "platform/files/run_time_error.h"
#include "tovask/moves/move_journal.h"
#include "tovask/moves/move_records.h"
#include "tovask/screens/move_files.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tovask.h"

namespace qx::tovask::testing {
namespace {

namespace fs = std::filesystem;

ino_t inode_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

// The file as the fixture wrote it: its name repeated up to its size.
Bytes content_of(const FileDraft& draft) {
  Bytes bytes;
  for (int i = 0; i < draft.size; ++i) {
    bytes.push_back(static_cast<uint8_t>(draft.name[static_cast<size_t>(i) % draft.name.size()]));
  }
  return bytes;
}

// A progress row that begins with a percentage from 1 to 99.
bool shows_partial_percent(const std::string& line) {
  const size_t end = line.find("% of");
  if (end == std::string::npos || end > 3) return false;
  const size_t start = line.find_first_not_of(' ');
  if (start >= end) return false;
  const std::string digits = line.substr(start, end - start);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return false;
  const int percent = std::stoi(digits);
  return percent >= 1 && percent <= 99;
}

const FileDraft& draft(int record) {
  return upload_files().at(static_cast<size_t>(record - 1));
}

class MoveTaggedFiles : public ::testing::Test {
 protected:
  MoveBbs bbs;

  // Tags the names in area 1's list and moves them to `target`; `keys` are the
  // keys the run reads. By default the mouse event holds the key that answers
  // "Hit Any Key" back from the abort check before each row.
  void move(const std::vector<std::string>& names, int target,
            std::initializer_list<ScriptItem> keys = {MouseEvent{}, 'x'}) {
    bbs.load(UPLOADS);
    bbs.tag(names);
    bbs.leave_list();
    bbs.bar_on(target);
    bbs.console.add(keys);
    move_tagged_files(*bbs.state);
  }

  // Area 1's records after the pack: the given original records, in order.
  void expect_upload_records(const std::vector<int>& kept) {
    const auto original = qx::testing::make_database(upload_files());
    std::vector<HdrRecord> hdr;
    std::vector<IdxRecord> idx;
    for (int record : kept) {
      hdr.push_back(original.hdr.at(static_cast<size_t>(record - 1)));
      idx.push_back(original.idx.at(static_cast<size_t>(record - 1)));
    }
    EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), hdr);
    EXPECT_EQ(bbs.bbs.read_idx(UPLOADS), idx);
    EXPECT_EQ(bbs.bbs.read_txt(UPLOADS), original.txt);
  }

  void expect_no_working_files() {
    EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
    EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\HDR\\FDB1.$$$"));
    EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\IDX\\FDB1.$$$"));
  }
};

TEST_F(MoveTaggedFiles, SameDriveMoveIsARenameShowingAHundredPercentAtOnce) {
  const fs::path source = bbs.host("C:\\FILES\\UP\\FILE2.ZIP");
  const ino_t inode = inode_of(source);
  move({"FILE2.ZIP"}, DOWNLOADS);

  const fs::path moved = bbs.host("C:\\FILES\\DL\\FILE2.ZIP");
  ASSERT_TRUE(fs::exists(moved));
  EXPECT_FALSE(fs::exists(source));
  EXPECT_EQ(inode_of(moved), inode);
  EXPECT_TRUE(bbs.console.showed("  0% of FILE2.ZIP (4 K) copied..."));
  EXPECT_TRUE(bbs.console.showed("100% of FILE2.ZIP (4 K) copied..."));
  for (const std::string& line : bbs.console.lines) {
    EXPECT_FALSE(shows_partial_percent(line)) << line;
  }
  // The target gets record 11, its description at the old end of the TXT file.
  const auto hdr = bbs.bbs.read_hdr(DOWNLOADS);
  ASSERT_EQ(hdr.size(), 11u);
  HdrRecord expected = qx::testing::make_database(upload_files()).hdr[1];
  expected.set_description_offset(4000);
  EXPECT_EQ(hdr[10], expected);
  EXPECT_EQ(bbs.bbs.read_idx(DOWNLOADS).at(10), qx::testing::make_idx(2));
  const Bytes txt = bbs.bbs.read_txt(DOWNLOADS);
  ASSERT_EQ(txt.size(), 4000u + draft(2).description.size() + 1);
  EXPECT_EQ(std::string(txt.begin() + 4000, txt.end() - 1), draft(2).description);
  expect_upload_records({1, 3, 4});
  expect_no_working_files();
  // The end: the list is gone, so the next ENTER loads the packed area.
  EXPECT_EQ(bbs.state->list.loaded_area, AreaNumber::none);
  EXPECT_EQ(bbs.state->tag_totals().tagged_count, 0);
  EXPECT_EQ(bbs.state->tag_totals().tagged_size, 0);
  for (const FileEntry& entry : bbs.state->list.file_table) EXPECT_TRUE(entry.empty());
  EXPECT_EQ(bbs.console.screen_at_key(0).row_text_trimmed(24),
            std::string(34, ' ') + "Hit Any Key");
}

TEST_F(MoveTaggedFiles, ACopyToAnotherFileSystemKeepsContentsAndDate) {
  const uint32_t date = bbs.files->file_time("C:\\FILES\\UP\\FILE3.ZIP").value;
  move({"FILE3.ZIP"}, OTHER_FS);

  EXPECT_FALSE(bbs.exists("C:\\FILES\\UP\\FILE3.ZIP"));
  ASSERT_TRUE(bbs.exists("F:\\AREA\\FILE3.ZIP"));
  EXPECT_EQ(bbs.read("F:\\AREA\\FILE3.ZIP"), content_of(draft(3)));
  EXPECT_EQ(bbs.files->file_time("F:\\AREA\\FILE3.ZIP").value, date);
  // 70000 bytes in blocks of 32000.
  EXPECT_TRUE(bbs.console.showed(" 46% of FILE3.ZIP (68 K) copied..."));
  EXPECT_TRUE(bbs.console.showed(" 91% of FILE3.ZIP"));
  EXPECT_TRUE(bbs.console.showed("100% of FILE3.ZIP"));
  EXPECT_EQ(bbs.bbs.read_hdr(OTHER_FS).size(), 1u);
  EXPECT_EQ(bbs.bbs.read_idx(OTHER_FS).size(), 1u);
  expect_upload_records({1, 2, 4});
  expect_no_working_files();
}

TEST_F(MoveTaggedFiles, ARenameThatFailsAcrossFileSystemsOnOneDriveLetterCopies) {
  // C:\FILES\SHM lies on the tmpfs of F:, so the rename fails (17) and the copy runs.
  fs::create_directories(bbs.memory_drive / "SHM");
  fs::create_directory_symlink(bbs.memory_drive / "SHM", bbs.host("C:\\FILES\\SHM"));
  std::vector<AreaRecord> areas = bbs.bbs.read_areas();
  areas[SAME_DIR - 1].set_file_path("C:\\FILES\\SHM\\");
  bbs.bbs.write_areas(areas);
  bbs.restart();
  move({"FILE1.ZIP"}, SAME_DIR);

  EXPECT_FALSE(bbs.exists("C:\\FILES\\UP\\FILE1.ZIP"));
  EXPECT_EQ(qx::testing::read_file(bbs.memory_drive / "SHM" / "FILE1.ZIP"), content_of(draft(1)));
  EXPECT_EQ(bbs.bbs.read_hdr(SAME_DIR).size(), 1u);
}

TEST_F(MoveTaggedFiles, AnEmptyFileIsCopiedAndShowsAHundredPercent) {
  bbs.bbs.write("C:\\FILES\\UP\\README.TXT", {});
  move({"README.TXT"}, DRIVE_D);

  EXPECT_TRUE(bbs.exists("D:\\FILES\\README.TXT"));
  EXPECT_FALSE(bbs.exists("C:\\FILES\\UP\\README.TXT"));
  EXPECT_TRUE(bbs.console.showed("100% of README.TXT (0 K) copied..."));
  expect_upload_records({1, 2, 3});
}

// Nothing of the file was copied: the row shows no progress line beside it.
const std::string DATABASE_FAILURE =
    std::string(46, ' ') + "Copying File Database Info...Error";

void make_read_only(MoveBbs& bbs, const std::string& dos_path) {
  fs::permissions(bbs.host(dos_path), fs::perms::owner_write | fs::perms::group_write |
                                          fs::perms::others_write,
                  fs::perm_options::remove);
}

void set_area_path(MoveBbs& bbs, int area, const std::string& path) {
  std::vector<AreaRecord> areas = bbs.bbs.read_areas();
  areas[static_cast<size_t>(area - 1)].set_file_path(path);
  bbs.bbs.write_areas(areas);
  bbs.restart();
}

// Files that are skipped stay where they are with their records.
struct SkipCase {
  const char* name;
  int target;
  std::function<void(MoveBbs&)> prepare;
  std::string message;      // the start of a row-24 text shown
  uint8_t flags_after = 0;  // of FILE1's source record
};

class SkippedFile : public MoveTaggedFiles, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(SkippedFile, StaysWithItsRecords) {
  const SkipCase& skip = GetParam();
  if (skip.prepare) skip.prepare(bbs);
  const Bytes content =
      bbs.exists("C:\\FILES\\UP\\FILE1.ZIP") ? bbs.read("C:\\FILES\\UP\\FILE1.ZIP") : Bytes{};
  move({"FILE1.ZIP"}, skip.target);

  EXPECT_TRUE(bbs.console.showed(skip.message)) << ::testing::PrintToString(bbs.console.lines);
  if (!content.empty()) {
    EXPECT_EQ(bbs.read("C:\\FILES\\UP\\FILE1.ZIP"), content);
  }
  auto hdr = bbs.bbs.read_hdr(UPLOADS);
  ASSERT_EQ(hdr.size(), 4u);
  EXPECT_EQ(hdr[0].flags(), skip.flags_after);
  hdr[0].set_flags(0);
  EXPECT_EQ(hdr, qx::testing::make_database(upload_files()).hdr);
  EXPECT_EQ(bbs.bbs.read_idx(UPLOADS), qx::testing::make_database(upload_files()).idx);
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
  expect_no_working_files();
}

INSTANTIATE_TEST_SUITE_P(
    MoveTaggedFiles, SkippedFile,
    ::testing::Values(
        SkipCase{"existing", DOWNLOADS,
                 [](MoveBbs& b) {
                   b.bbs.write("C:\\FILES\\DL\\file1.zip", {1, 2});
                 },
                 "c:\\FILES\\DL\\FILE1.ZIP Exists... Skipping", FILE_NOT_AVAILABLE},
        SkipCase{"existing_directory", DRIVE_D,
                 [](MoveBbs& b) { b.bbs.make_directory("D:\\FILES\\FILE1.ZIP"); },
                 "D:\\FILES\\FILE1.ZIP Exists... Skipping", FILE_NOT_AVAILABLE},
        SkipCase{"same_directory", SAME_DIR, nullptr, "C:\\FILES\\UP\\FILE1.ZIP Exists... Skipping",
                 FILE_NOT_AVAILABLE},
        SkipCase{"missing_source", DOWNLOADS,
                 [](MoveBbs& b) { b.bbs.remove("C:\\FILES\\UP\\FILE1.ZIP"); },
                 "Unable To Open C:\\FILES\\UP\\FILE1.ZIP"},
        SkipCase{"read_only_source", DOWNLOADS,
                 [](MoveBbs& b) {
                   fs::permissions(b.host("C:\\FILES\\UP\\FILE1.ZIP"), fs::perms::owner_write,
                                   fs::perm_options::remove);
                 },
                 "Unable To Open C:\\FILES\\UP\\FILE1.ZIP"},
        SkipCase{"missing_drive", MISSING, nullptr,
                 "WARNING! Destination Drive Does Not Have Enough Room For This File, Skipping"},
        SkipCase{"target_database_missing", DRIVE_D,
                 [](MoveBbs& b) { b.bbs.remove("C:\\QX\\FDB\\IDX\\FDB3.IDX"); },
                 DATABASE_FAILURE},
        // A damaged or read-only database is found before the file leaves.
        SkipCase{"target_idx_out_of_step", DRIVE_D,
                 [](MoveBbs& b) { b.bbs.write("C:\\QX\\FDB\\IDX\\FDB3.IDX", Bytes(41)); },
                 DATABASE_FAILURE},
        SkipCase{"target_hdr_partial_record", DRIVE_D,
                 [](MoveBbs& b) { b.bbs.write("C:\\QX\\FDB\\HDR\\FDB3.HDR", Bytes(100)); },
                 DATABASE_FAILURE},
        SkipCase{"target_hdr_read_only", DRIVE_D,
                 [](MoveBbs& b) { make_read_only(b, "C:\\QX\\FDB\\HDR\\FDB3.HDR"); },
                 DATABASE_FAILURE},
        // One more record would make the target's HDR file unreadable.
        SkipCase{"target_hdr_full", DRIVE_D,
                 [](MoveBbs& b) {
                   fs::resize_file(b.bbs.host("C:\\QX\\FDB\\HDR\\FDB3.HDR"), 65535u * 194u);
                 },
                 "FILE1.ZIP Skipping: The Target Area's HDR File Holds 65535 Records"},
        // An area path without a drive (a host path planted in FILES.QX) is
        // never used: the source is not opened, the target has no room.
        SkipCase{"source_host_path", DOWNLOADS,
                 [](MoveBbs& b) { set_area_path(b, UPLOADS, b.host("C:\\FILES\\UP\\").string()); },
                 "Unable To Open /"},
        SkipCase{"target_host_path", DOWNLOADS,
                 [](MoveBbs& b) { set_area_path(b, DOWNLOADS, b.host("C:\\FILES\\DL\\").string()); },
                 "WARNING! Destination Drive Does Not Have Enough Room For This File, Skipping"},
        SkipCase{"target_path_without_colon", DOWNLOADS,
                 [](MoveBbs& b) { set_area_path(b, DOWNLOADS, "C\\FILES\\DL\\"); },
                 "WARNING! Destination Drive Does Not Have Enough Room For This File, Skipping"}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(MoveTaggedFiles, ANameThatIsNoPlainDosNameIsNeverOpened) {
  auto database = qx::testing::make_database(upload_files());
  database.hdr[0].set_file_name("..\\QX\\X");
  bbs.bbs.write_database(UPLOADS, database);
  bbs.bbs.write("C:\\FILES\\QX\\X", {7});
  bbs.load(UPLOADS);
  bbs.state->list.file_table[1].tagged = true;
  bbs.leave_list();
  bbs.bar_on(DOWNLOADS);
  bbs.console.add({MouseEvent{}, 'x'});
  move_tagged_files(*bbs.state);

  EXPECT_TRUE(bbs.console.showed("Unable To Open C:\\FILES\\UP\\..\\QX\\X"));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\QX\\X"));
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), database.hdr);
}

// A database file that will not open is found before the file leaves, and
// said where the database step says it: behind its status at column 47, in
// its yellow on red, on a row that shows nothing of the file as copied (the
// progress line comes once the databases are found ready).
// A read-only TXT file of the target stops the program as one that cannot be
// opened does, before the file leaves: nothing to undo at the next start.
TEST_F(MoveTaggedFiles, AReadOnlyTargetTxtStopsBeforeTheFileLeaves) {
  make_read_only(bbs, "C:\\QX\\FDB\\TXT\\FDB3.TXT");
  EXPECT_THROW(move({"FILE1.ZIP"}, DRIVE_D, {}), Halt);
  EXPECT_TRUE(bbs.console.screen().find("Error 5 Opening C:\\QX\\FDB\\TXT\\FDB3.TXT"));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE1.ZIP"));
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
  expect_upload_records({1, 2, 3, 4});
}

// A read-only IDX file of the source keeps the file, and the pack at the end,
// which must replace it, stops before it writes anything.
TEST_F(MoveTaggedFiles, AReadOnlySourceIdxKeepsTheFileAndStopsThePackUnwritten) {
  make_read_only(bbs, "C:\\QX\\FDB\\IDX\\FDB1.IDX");
  try {
    move({"FILE1.ZIP"}, DRIVE_D, {});
    ADD_FAILURE() << "the move ended normally";
  } catch (const RunTimeError& stop) {
    EXPECT_EQ(stop.code, DOS_ACCESS_DENIED);
    EXPECT_NE(stop.where.find("FDB1.IDX"), std::string::npos) << stop.where;
  }
  EXPECT_TRUE(bbs.console.showed(DATABASE_FAILURE));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE1.ZIP"));
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
  expect_upload_records({1, 2, 3, 4});
  expect_no_working_files();
}

// A stop after the file reached the target, before its database step, and the
// target's TXT file made read-only before the next start: the step cannot be
// done there, so the start undoes the move (nothing had to be written to the
// read-only file for that) and ends with no journal.
TEST_F(MoveTaggedFiles, AStartUndoesAStoppedMoveWhoseTargetBecameReadOnly) {
  FileMove move;
  move.source_area = AreaNumber{UPLOADS};
  move.target_area = AreaNumber{DRIVE_D};
  move.record = RecordNumber{1};
  move.file_name = "FILE1.ZIP";
  move.source_path = MoveBbs::directory_of(UPLOADS);
  move.target_path = MoveBbs::directory_of(DRIVE_D);
  ASSERT_TRUE(capture_move_records(bbs.state->bbs, std::span(&move, 1)).done());
  write_move_journal(bbs.state->bbs, move);
  fs::rename(bbs.host("C:\\FILES\\UP\\FILE1.ZIP"), bbs.host("D:\\FILES\\FILE1.ZIP"));
  make_read_only(bbs, "C:\\QX\\FDB\\TXT\\FDB3.TXT");
  const Bytes target_txt = bbs.read("C:\\QX\\FDB\\TXT\\FDB3.TXT");

  bbs.restart();
  bbs.console.add({'x', Key::Esc});
  const size_t first = bbs.console.items_taken();
  EXPECT_EQ(run_tovask(bbs.console, *bbs.process), 0);
  EXPECT_TRUE(bbs.console.screen_at_key(first).find("A Move Was Undone: FILE1.ZIP Stays In Area 1"))
      << bbs.console.screen_at_key(first).dump();
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE1.ZIP"));
  EXPECT_FALSE(bbs.exists("D:\\FILES\\FILE1.ZIP"));
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
  expect_upload_records({1, 2, 3, 4});
  EXPECT_EQ(bbs.bbs.read_hdr(DRIVE_D).size(), 0u);
  EXPECT_EQ(bbs.read("C:\\QX\\FDB\\TXT\\FDB3.TXT"), target_txt);
}

TEST_F(MoveTaggedFiles, ADatabaseFailureIsShownBehindTheDatabaseStatus) {
  bbs.bbs.remove("C:\\QX\\FDB\\HDR\\FDB3.HDR");
  move({"FILE1.ZIP"}, DRIVE_D);
  ASSERT_FALSE(bbs.console.screens_at_delays.empty());
  const Screen& screen = bbs.console.screens_at_delays.front();
  EXPECT_EQ(screen.row_text_trimmed(24), DATABASE_FAILURE);
  EXPECT_EQ(screen.attr(1, 24), colour::Yellow | (colour::Red << 4));
  EXPECT_FALSE(bbs.console.showed_within("FILE1.ZIP (2 K) copied..."));
  EXPECT_TRUE(screen.row_text_trimmed(25).starts_with(" Reading HDR"));
  EXPECT_EQ(screen.attr(76, 24), colour::Yellow | (colour::Red << 4));
  EXPECT_EQ(bbs.console.bells(), 1);
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE1.ZIP"));
}

TEST_F(MoveTaggedFiles, UnableToOpenIsWrittenInLightCyan) {
  bbs.bbs.remove("C:\\FILES\\UP\\FILE1.ZIP");
  move({"FILE1.ZIP"}, DOWNLOADS);
  ASSERT_FALSE(bbs.console.screens_at_delays.empty());
  const Screen& screen = bbs.console.screens_at_delays.front();
  const auto at = screen.find("Unable To Open");
  ASSERT_TRUE(at);
  EXPECT_EQ(screen.attr(at->column, at->row), colour::LightCyan);
}

TEST_F(MoveTaggedFiles, ACdRomTargetRefusesTheWholeMove) {
  move({"FILE1.ZIP", "FILE2.ZIP"}, CD_ROM, {'q'});
  const Screen& screen = bbs.console.screen_at_key(0);
  EXPECT_EQ(screen.row_text_trimmed(24),
            "You Cannot Move Tagged Files To A CDRom Drive!  Hit Any Key");
  EXPECT_EQ(bbs.console.bells(), 1);
  EXPECT_EQ(bbs.state->tag_totals().tagged_count, 2);
  EXPECT_EQ(bbs.state->list.loaded_area, AreaNumber{UPLOADS});
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE1.ZIP"));
  EXPECT_EQ(bbs.bbs.read_hdr(CD_ROM).size(), 0u);
}

TEST_F(MoveTaggedFiles, TheSourceAreaAsTargetShowsTheListAgain) {
  bbs.load(UPLOADS);
  bbs.tag({"FILE1.ZIP"});
  bbs.leave_list();
  EXPECT_TRUE(move_tagged_files(*bbs.state));
  EXPECT_EQ(bbs.state->tag_totals().tagged_count, 1);
  EXPECT_EQ(bbs.state->list.loaded_area, AreaNumber{UPLOADS});
}

TEST_F(MoveTaggedFiles, AbortAnsweredNGoesOnWithTheSameFile) {
  move({"FILE1.ZIP", "FILE2.ZIP"}, DOWNLOADS, {Key::Esc, 'n', MouseEvent{}, 'x'});
  EXPECT_EQ(bbs.console.screen_at_key(1).row_text_trimmed(23), "Abort Copy (y/N)? :");
  EXPECT_TRUE(bbs.exists("C:\\FILES\\DL\\FILE1.ZIP"));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\DL\\FILE2.ZIP"));
  expect_upload_records({3, 4});
}

TEST_F(MoveTaggedFiles, AbortAnsweredYAfterTheThirdFilePacksAndKeepsTheRestTagged) {
  move({"FILE1.ZIP", "FILE2.ZIP", "FILE3.ZIP", "README.TXT"}, DRIVE_D,
       {'a', 'b', 'c', Key::Esc, 'y', 'x'});
  for (const char* name : {"FILE1.ZIP", "FILE2.ZIP", "FILE3.ZIP"}) {
    EXPECT_TRUE(bbs.exists(std::string("D:\\FILES\\") + name)) << name;
  }
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\README.TXT"));
  expect_upload_records({4});
  EXPECT_EQ(bbs.bbs.read_hdr(DRIVE_D).size(), 3u);
  // README.TXT's row held record 4, which the pack made record 1: the held
  // list is that one record, on row 1.
  const FileEntry& readme = bbs.state->list.file_table[1];
  EXPECT_EQ(readme.file_name, "README.TXT");
  EXPECT_TRUE(readme.tagged);
  EXPECT_EQ(readme.hdr_record, RecordNumber{1});
  EXPECT_EQ(bbs.state->list.files_loaded(), 1);
  EXPECT_TRUE(bbs.state->list.file_table[2].empty());
  EXPECT_EQ(bbs.rows_off_their_records(UPLOADS), "");
  EXPECT_EQ(bbs.state->tag_totals().tagged_count, 1);
  EXPECT_TRUE(bbs.console.showed_within("100% Complete (Area : 1)"));
  EXPECT_EQ(bbs.console.screen_at_key(5).row_text_trimmed(24), "  Hit Any Key :");
  EXPECT_EQ(bbs.state->list.loaded_area, AreaNumber::none);
  expect_no_working_files();
}

// The abort check reads every row: an ESC before an untagged row stops there,
// and the rows after it keep their files, tags and individual areas on the
// records the pack gave them, from row 1 on: no row stays empty.
TEST_F(MoveTaggedFiles, AbortBeforeAnUntaggedRowKeepsTagsAndMarksOnTheirFiles) {
  bbs.load(UPLOADS);
  bbs.tag({"FILE1.ZIP", "FILE3.ZIP"});
  bbs.mark("README.TXT", DRIVE_D);
  bbs.leave_list();
  bbs.bar_on(DOWNLOADS);
  bbs.console.add({'a', Key::Esc, 'y', 'x'});
  move_tagged_files(*bbs.state);

  EXPECT_TRUE(bbs.exists("C:\\FILES\\DL\\FILE1.ZIP"));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE3.ZIP"));
  expect_upload_records({2, 3, 4});
  const auto& table = bbs.state->list.file_table;
  EXPECT_EQ(table[1].file_name, "FILE2.ZIP");
  EXPECT_FALSE(table[1].tagged);
  EXPECT_EQ(table[2].file_name, "FILE3.ZIP");
  EXPECT_TRUE(table[2].tagged);
  EXPECT_EQ(table[3].file_name, "README.TXT");
  EXPECT_EQ(table[3].move_to_area, AreaNumber{DRIVE_D});
  EXPECT_TRUE(table[4].empty());
  EXPECT_EQ(bbs.state->list.files_loaded(), 3);
  EXPECT_EQ(bbs.rows_off_their_records(UPLOADS), "");
}

struct KeysDuringLastFile {
  const char* name;
  std::vector<ScriptItem> keys;  // typed while the last file's records go
  bool asks_abort;
  const char* end_row;  // row 24 when the last key is read
};

void PrintTo(const KeysDuringLastFile& c, std::ostream* out) { *out << c.name; }

class KeysDuringTheLastFile : public MoveTaggedFiles,
                              public ::testing::WithParamInterface<KeysDuringLastFile> {};

TEST_P(KeysDuringTheLastFile, AreReadBeforeTheEndsKeyWait) {
  const KeysDuringLastFile& c = GetParam();
  bbs.load(UPLOADS);
  bbs.tag({"FILE2.ZIP"});
  bbs.leave_list();
  bbs.bar_on(DOWNLOADS);
  bbs.console.type_when_shown("Copying File Database Info...", c.keys);
  move_tagged_files(*bbs.state);

  EXPECT_TRUE(bbs.exists("C:\\FILES\\DL\\FILE2.ZIP"));
  EXPECT_EQ(bbs.console.items_left(), 0u);
  bool asked = false;
  for (size_t key = 0; key < bbs.console.items_taken(); ++key) {
    asked = asked || bbs.console.screen_at_key(key).row_text_trimmed(23) == "Abort Copy (y/N)? :";
  }
  EXPECT_EQ(asked, c.asks_abort);
  const size_t last = bbs.console.items_taken() - 1;
  EXPECT_EQ(bbs.console.screen_at_key(last).row_text_trimmed(24), c.end_row);
  expect_upload_records({1, 3, 4});
}

INSTANTIATE_TEST_SUITE_P(
    Move, KeysDuringTheLastFile,
    ::testing::Values(
        KeysDuringLastFile{"AKeyIsLetGo", {'k', MouseEvent{}, 'x'}, false,
                           "                                  Hit Any Key"},
        KeysDuringLastFile{"EscAnsweredNGoesOn", {Key::Esc, 'n', MouseEvent{}, 'x'}, true,
                           "                                  Hit Any Key"},
        KeysDuringLastFile{"EscAnsweredYAborts", {Key::Esc, 'y', 'x'}, true, "  Hit Any Key :"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace qx::tovask::testing

namespace qx::tovask::testing {
namespace {

// A read or write of the copy that fails (not a full disk) skips the file with
// "Error <code> Copying <path>", held for two seconds, where a stop would
// leave the copy half made: the source and its records stay, no partial
// target is left. The fault is set at each operation in turn until one of
// them falls inside the copy.
TEST(FailedCopy, SkipsTheFileWithItsErrorAndKeepsItWhole) {
  const std::string message = "Error 5 Copying C:\\FILES\\UP\\FILE3.ZIP";
  bool seen = false;
  for (uint64_t n = 1; n < 200 && !seen; ++n) {
    MoveBbs bbs;
    const Bytes content = bbs.read("C:\\FILES\\UP\\FILE3.ZIP");
    bbs.restart(qx::testing::fail_once_at(n, DOS_ACCESS_DENIED));
    bbs.console.add({MouseEvent{}, 'x'});
    bbs.load(UPLOADS);
    bbs.tag({"FILE3.ZIP"});
    bbs.leave_list();
    bbs.bar_on(DRIVE_D);
    try {
      move_tagged_files(*bbs.state);
    } catch (const RunTimeError&) {
      continue;  // the fault fell on an operation whose failure is a stop
    } catch (const Halt&) {
      continue;  // or on the TXT file the database step needs
    }
    if (!bbs.console.showed(message)) continue;
    seen = true;
    SCOPED_TRACE(n);
    const auto held = std::ranges::find_if(bbs.console.screens_at_delays, [&](const Screen& screen) {
      return screen.row_text_trimmed(24) == message;
    });
    EXPECT_NE(held, bbs.console.screens_at_delays.end());
    EXPECT_EQ(bbs.read("C:\\FILES\\UP\\FILE3.ZIP"), content);
    EXPECT_FALSE(bbs.exists("D:\\FILES\\FILE3.ZIP"));
    EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), qx::testing::make_database(upload_files()).hdr);
    EXPECT_TRUE(bbs.bbs.read_hdr(DRIVE_D).empty());
  }
  EXPECT_TRUE(seen) << "no fault fell inside the copy";
}

}  // namespace
}  // namespace qx::tovask::testing
