// /CHECK on a sound file base, on one with things a sysop keeps on purpose
// (notes, exit 0), on a base it cannot read (exit 2), and what it leaves on
// disk: nothing changed.
#include "tovask/check/check.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "platform/files/dos_date.h"
#include "tests/support/temp_tree.h"
#include "tools/sample_bbs.h"
#include "tovask/tests/check_fixture.h"

namespace qx::tovask::testing {
namespace {

namespace fs = std::filesystem;

// Every file under the tree with its bytes and modification time.
std::map<std::string, std::pair<Bytes, fs::file_time_type>> tree_state(const fs::path& root) {
  std::map<std::string, std::pair<Bytes, fs::file_time_type>> state;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    if (entry.is_regular_file()) {
      state[name] = {qx::testing::read_file(entry.path()), entry.last_write_time()};
    } else {
      state[name] = {{}, entry.last_write_time()};
    }
  }
  return state;
}

TEST_F(CheckTest, ACleanBaseGivesTheSummaryAloneAndExitZero) {
  const CheckRun run = check();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, "2 areas checked, 5 records checked, 0 problems, 0 notes\n");
}

// A new BBS: no area yet, and no database for one.
TEST_F(CheckTest, AnEmptyAreaListWithoutDatabasesIsANewBbs) {
  bbs.write("C:\\QX\\Files.QX", {});
  for (const char* area : {"1", "3"}) bbs.remove(std::string("C:\\QX\\FDB\\HDR\\FDB") + area + ".HDR");
  const CheckRun run = check();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, "0 areas checked, 0 records checked, 0 problems, 0 notes\n");
}

TEST_F(CheckTest, RecordsThatNeedNoFileAreLeftAlone) {
  // A deleted record (its file moved away, name and offset no longer matter),
  // a file flagged missing, one flagged not available, and an unused record.
  std::vector<FileDraft> files = UTIL_FILES;
  files.push_back({.name = "GONE.ZIP", .description = "Moved", .flags = FILE_DELETED});
  files.push_back({.name = "LOST.ZIP", .description = "Lost", .flags = FILE_MISSING});
  files.push_back({.name = "HELD.ZIP", .description = "Held", .flags = FILE_NOT_AVAILABLE});
  qx::testing::Database database = qx::testing::make_database(files);
  database.hdr[3].set_file_name("..\\GONE.ZIP");
  database.hdr[3].set_description_offset(99999);
  database.hdr.push_back(HdrRecord{});
  database.idx.push_back(qx::testing::make_idx(7));
  bbs.write_database(1, database);
  const CheckRun run = check();
  EXPECT_EQ(run.exit_code, 0) << run.output;
  EXPECT_EQ(run.output, "2 areas checked, 9 records checked, 0 problems, 0 notes\n");
}

TEST_F(CheckTest, UnnamedFilesAndDeletedAreasAreNotesWithExitZero) {
  bbs.write("C:\\FILES\\UTIL\\README.TXT", qx::testing::to_bytes("keep"));
  bbs.make_directory("C:\\FILES\\UTIL\\OLD");
  bbs.write("C:\\QX\\FDB\\HDR\\FDB2.DEL", {});
  bbs.write("C:\\QX\\Files.MVT", qx::testing::to_bytes("half"));
  const CheckRun run = check();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(
      run.lines(),
      (std::vector<std::string>{
          "Base  C:\\QX\\Files.MVT  note: a tovask journal never put in place: tovask removes "
          "it at its next start",
          "Area 1  C:\\FILES\\UTIL\\README.TXT  note: in the directory, named by no record",
          "Area 2  C:\\QX\\FDB\\HDR\\FDB2.DEL  note: database file of an area deleted in pallidor",
          "2 areas checked, 5 records checked, 0 problems, 3 notes",
      }));
}

TEST_F(CheckTest, FindingsComeInAreaOrderWithTheBaseFirst) {
  bbs.remove("D:\\GAMES\\TETRIS.ZIP");
  bbs.write("C:\\QX\\FDB\\HDR\\FDB1.$$$", {});
  bbs.write("C:\\QX\\Files.JNL", whole_journal(AREA_LIST_JOURNAL_KIND));
  bbs.write("C:\\QX\\Files.NEW", {});
  bbs.remove("C:\\FILES\\UTIL\\ARJ.EXE");
  const CheckRun run = check();
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.lines(),
            (std::vector<std::string>{
                "Base  C:\\QX\\Files.JNL  journal of an interrupted pallidor save or deletion: "
                "pallidor finishes it at its next start",
                "Base  C:\\QX\\Files.NEW  the new area list of an interrupted pallidor save: "
                "pallidor finishes it at its next start",
                "Area 1  C:\\FILES\\UTIL\\ARJ.EXE  record 3: not in the area's directory",
                "Area 1  C:\\QX\\FDB\\HDR\\FDB1.$$$  working file of an interrupted pack: the next "
                "pack of the area replaces it",
                "Area 3  D:\\GAMES\\TETRIS.ZIP  record 2: not in the area's directory",
                "2 areas checked, 5 records checked, 5 problems, 0 notes",
            }));
}

TEST_F(CheckTest, AreasSharingADirectoryListItOnceAndNoteAFileOnce) {
  // Area 3 keeps its files in area 1's directory, spelled another way; a file
  // that neither names is noted once, under the first of them.
  std::vector<AreaDraft> areas = CLEAN_AREAS;
  areas[2].path = "c:\\files\\util";
  bbs.write_areas(areas);
  bbs.write_area_files("C:\\FILES\\UTIL\\", GAME_FILES);
  bbs.write("C:\\FILES\\UTIL\\STRAY.BIN", {});
  const CheckRun run = check();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.lines(),
            (std::vector<std::string>{
                "Area 1  C:\\FILES\\UTIL\\STRAY.BIN  note: in the directory, named by no record",
                "2 areas checked, 5 records checked, 0 problems, 1 note",
            }));
}

TEST_F(CheckTest, ANameFindsTheFileDosWouldOpenAmongNamesDifferingInCase) {
  // Written on the host: the fixture's own writes find names case-blind.
  bbs.tree.write("c/FILES/UTIL/README.TXT", {});
  bbs.tree.write("c/FILES/UTIL/readme.txt", {});
  const auto util_with = [&](const std::string& name) {
    std::vector<FileDraft> files = UTIL_FILES;
    files.push_back({.name = name, .description = "Read me"});
    bbs.write_database(1, qx::testing::make_database(files));
  };
  // Spelled exactly as one of them: that one.
  util_with("readme.txt");
  EXPECT_EQ(check().lines().front(),
            "Area 1  C:\\FILES\\UTIL\\README.TXT  note: in the directory, named by no record");
  // Spelled as neither: the first in byte order.
  util_with("Readme.Txt");
  EXPECT_EQ(check().lines().front(),
            "Area 1  C:\\FILES\\UTIL\\readme.txt  note: in the directory, named by no record");
}

TEST_F(CheckTest, AnAreaWithoutADatabaseHasNothingToCheck) {
  for (const char* kind : {"HDR\\FDB3.HDR", "IDX\\FDB3.IDX", "TXT\\FDB3.TXT"}) {
    bbs.remove(BbsFixture::FILE_BASE_PATH + kind);
  }
  const CheckRun run = check();
  EXPECT_EQ(run.exit_code, 0);
  // Its directory still counts, so its two files are named by no record.
  EXPECT_EQ(run.summary(), "2 areas checked, 3 records checked, 0 problems, 2 notes");
}

TEST_F(CheckTest, ABaseThatCannotBeReadGivesTheRunTimeErrorLineAndExitTwo) {
  bbs.remove("C:\\QX\\Files.QX");
  CheckRun run = check();
  EXPECT_EQ(run.exit_code, 2);
  EXPECT_EQ(run.output, "Runtime error 2 at read C:\\QX\\Files.QX\n");
  bbs.remove("C:\\QX\\CONFIG.QX");
  run = check();
  EXPECT_EQ(run.exit_code, 2);
  // Under the line, what the sysop can do: QX names a directory without CONFIG.QX.
  EXPECT_EQ(run.output, "Runtime error 2 at open C:\\QX\\CONFIG.QX\nQX is \"C:\\QX\" (" +
                            bbs.host("C:\\QX") +
                            "), which holds no CONFIG.QX: set QX to the Quorvex system directory.\n");
}

TEST_F(CheckTest, ChangesNoByteOfTheBaseAndTakesNoLock) {
  // A base with every kind of finding, so that no path of the check is left out.
  bbs.write("C:\\QX\\Files.MVJ", qx::testing::to_bytes("move"));
  bbs.write("C:\\QX\\Files.JNL", qx::testing::to_bytes("save"));
  bbs.write("C:\\QX\\Files.NEW", {});
  bbs.write("C:\\QX\\FDB\\HDR\\FDB1.$$$", {});
  bbs.write("C:\\QX\\FDB\\IDX\\FDB3.TMP", {});
  bbs.write("C:\\QX\\FDB\\TXT\\FDB2.DEL", {});
  bbs.write("C:\\FILES\\UTIL\\README.TXT", {});
  bbs.remove("C:\\FILES\\UTIL\\LIST.COM");
  rewrite_util_hdr([](std::vector<HdrRecord>& hdr) {
    hdr[0].set_description_offset(5000);
    hdr[2].set_file_name("A\\B");
  });
  const auto before = tree_state(bbs.tree.root());
  const CheckRun run = check();
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(tree_state(bbs.tree.root()), before);
}

TEST_F(CheckTest, AFailedReadIsNeverReportedAsASoundBase) {
  // Every file operation of the check fails in turn, once: each run reports a
  // problem or stops; none says the base is whole.
  std::ostringstream first;
  ASSERT_EQ(run_check(bbs.process, first), 0);
  const uint64_t operations = bbs.files.operation_count();
  ASSERT_GT(operations, 10u);
  for (uint64_t n = 1; n <= operations; ++n) {
    bbs.files.set_fault_plan(qx::testing::fail_once_at(n, DOS_ACCESS_DENIED));
    std::ostringstream out;
    const int exit_code = run_check(bbs.process, out);
    EXPECT_NE(exit_code, 0) << "operation " << n << " failed unnoticed:\n" << out.str();
  }
}

TEST(CheckSampleTest, TheSampleBbsIsWhole) {
  qx::testing::TempTree tree;
  sample::write_sample_bbs(tree.root());
  DriveMap drives;
  for (const char letter : {'C', 'D', 'E'}) {
    drives.set(letter, (tree.root() / std::string(1, static_cast<char>(letter + 32))).string());
  }
  FileSystem files(drives, (tree.root() / "c" / "QX").string());
  Process process{{}, {{"QX", "C:\\QX"}}, files};
  std::ostringstream out;
  EXPECT_EQ(run_check(process, out), 0) << out.str();
  EXPECT_NE(out.str().find(" 0 problems, "), std::string::npos) << out.str();
}

}  // namespace
}  // namespace qx::tovask::testing
