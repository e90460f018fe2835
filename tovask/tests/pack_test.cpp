// The pack: kept pairs in their order, the progress on row 24 from column 40,
// the working files, a missing or short database, and the held list carried
// over to the new record numbers.
#include "tovask/screens/pack_screen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/run_time_error.h"
#include "tests/support/outside_sentinel.h"
#include "tovask/moves/move_journal.h"
#include "tovask/moves/recovery.h"
#include "tovask/tests/move_fixture.h"

namespace qx::tovask::testing {
namespace {

using qx::testing::make_database;

// Five files in area 3 whose flags are given per record.
qx::testing::Database five_files(const std::vector<uint8_t>& flags) {
  // The list is as long as `flags`, whatever the name says: record n becomes Fn.ZIP with the
  // description "file n", so a record stays recognisable after the pack has renumbered it.
  std::vector<FileDraft> drafts;
  for (size_t i = 0; i < flags.size(); ++i) {
    drafts.push_back({std::string("F").append(std::to_string(i + 1)).append(".ZIP"),
                      std::string("file ").append(std::to_string(i + 1))});
    drafts.back().flags = flags[i];
  }
  return make_database(drafts);
}

// One pack to run: the flags go in by record, and the two lists say which records survive and
// which percentages appear on the way. Record numbers count from 1, so the test subtracts 1 to
// index the original database.
struct PackCase {
  const char* name;
  std::vector<uint8_t> flags;
  std::vector<int> kept;              // old record numbers, in order
  std::vector<std::string> percents;  // the progress shown, in order
};

class PackDatabase : public ::testing::TestWithParam<PackCase> {
 protected:
  MoveBbs bbs;

  // Reads the percentages back from the rows the console presented for area 3. The number stands
  // right-aligned in columns 40 to 42, which is index 39 with length 3, as in " 20" or "100". The
  // length check comes first because `substr` throws when its start lies behind the end of a
  // shorter row.
  std::vector<std::string> progress_shown() const {
    std::vector<std::string> shown;
    for (const std::string& line : bbs.console.presented) {
      if (line.size() < 43 || line.find("% Complete (Area : 3)") == std::string::npos) continue;
      const std::string percent = line.substr(39, 3);
      // A row can be presented more than once with the same percentage, so repeats in a row count
      // as one step.
      if (shown.empty() || shown.back() != percent) shown.push_back(percent);
    }
    return shown;
  }
};

TEST_P(PackDatabase, KeepsThePairsNotMarkedDeletedInTheirOrder) {
  const PackCase& pack = GetParam();
  const auto database = five_files(pack.flags);
  bbs.bbs.write_database(DRIVE_D, database);
  pack_area(*bbs.state, AreaNumber{DRIVE_D});

  // The expected files are built from the original records, so a kept pair must come through
  // unchanged, its flags and description offset included.
  std::vector<HdrRecord> hdr;
  std::vector<IdxRecord> idx;
  for (int record : pack.kept) {
    hdr.push_back(database.hdr.at(static_cast<size_t>(record - 1)));
    idx.push_back(database.idx.at(static_cast<size_t>(record - 1)));
  }
  EXPECT_EQ(bbs.bbs.read_hdr(DRIVE_D), hdr);
  EXPECT_EQ(bbs.bbs.read_idx(DRIVE_D), idx);
  // The pack leaves the TXT file alone, texts of dropped records included; that is why the offsets
  // in the kept HDR records still hold.
  EXPECT_EQ(bbs.bbs.read_txt(DRIVE_D), database.txt);
  EXPECT_EQ(progress_shown(), pack.percents);
  EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\HDR\\FDB3.$$$"));
  EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\IDX\\FDB3.$$$"));
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
}

// The percentage is the old record number over the old total, rounded, and is shown for kept
// records only. With five records and the second and fourth dropped, 1/5, 3/5 and 5/5 give 20, 60
// and 100; 2/3 gives 67. A dropped last record therefore ends the display at 75, and a pack that
// keeps nothing shows none. Flags 8 stay and 9 go, so the lowest bit alone decides.
INSTANTIATE_TEST_SUITE_P(
    Examples, PackDatabase,
    ::testing::Values(
        PackCase{"second_and_fourth_deleted", {0, 1, 0, 1, 0}, {1, 3, 5}, {" 20", " 60", "100"}},
        PackCase{"none_deleted", {0, 8, 0}, {1, 2, 3}, {" 33", " 67", "100"}},
        PackCase{"all_deleted", {1, 1, 9}, {}, {}},
        PackCase{"last_deleted", {0, 0, 0, 1}, {1, 2, 3}, {" 25", " 50", " 75"}}),
    [](const auto& test) { return std::string(test.param.name); });

class PackOf : public ::testing::Test {
 protected:
  MoveBbs bbs;
};

// Only the deleted flag drops a record; a blank name does not. Record 2 is dropped in the same run
// to show that the pack did its work.
TEST_F(PackOf, ARecordWithAnEmptyNameIsKept) {
  auto database = five_files({0, 1, 0});
  database.hdr[2].set_file_name("");
  bbs.bbs.write_database(DRIVE_D, database);
  pack_area(*bbs.state, AreaNumber{DRIVE_D});
  EXPECT_EQ(bbs.bbs.read_hdr(DRIVE_D), (std::vector<HdrRecord>{database.hdr[0], database.hdr[2]}));
}

TEST_F(PackOf, OldWorkingFilesAreReplaced) {
  const auto database = five_files({0, 1});
  bbs.bbs.write_database(DRIVE_D, database);
  // The old HDR working file is longer than the single 194-byte record that is kept, so bytes left
  // over from it would show up in the packed database.
  bbs.bbs.write("C:\\QX\\FDB\\HDR\\FDB3.$$$", Bytes(500, 7));
  bbs.bbs.write("C:\\QX\\FDB\\IDX\\FDB3.$$$", Bytes(77, 7));
  pack_area(*bbs.state, AreaNumber{DRIVE_D});
  EXPECT_EQ(bbs.bbs.read_hdr(DRIVE_D), std::vector<HdrRecord>{database.hdr[0]});
  EXPECT_EQ(bbs.bbs.read_idx(DRIVE_D), std::vector<IdxRecord>{database.idx[0]});
  EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\HDR\\FDB3.$$$"));
}

// A link planted where a working file goes stops the pack with the working
// file's name before anything goes through it: the link stays a link, what it
// points at stays as it was, and so do the database files.
TEST(PackThroughLinks, ALinkInPlaceOfAWorkingFileStopsThePackAndStays) {
  for (const std::string kind : {"HDR", "IDX"}) {
    // Each kind gets a fresh tree, so the stop over the HDR link cannot influence the IDX round.
    MoveBbs bbs;
    const qx::testing::OutsideSentinel sentinel(bbs.bbs.tree);
    const auto database = five_files({0, 1, 0});
    bbs.bbs.write_database(DRIVE_D, database);
    const std::string work = "C:\\QX\\FDB\\" + kind + "\\FDB3.$$$";
    qx::testing::plant_link(sentinel.at(qx::testing::OutsideSentinel::FILE_NAME), bbs.host(work));
    const auto outside = sentinel.contents();
    try {
      pack_area(*bbs.state, AreaNumber{DRIVE_D});
      // `ADD_FAILURE` lets the test go on, so the link, the outside file and the database are
      // still checked when no stop came; `FAIL` would leave the function here.
      ADD_FAILURE() << "no stop for " << work;
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code, DOS_ACCESS_DENIED);
      EXPECT_EQ(error.where, "create " + work);
    }
    EXPECT_TRUE(qx::testing::is_link(bbs.host(work)));
    EXPECT_EQ(sentinel.contents(), outside);
    EXPECT_EQ(bbs.bbs.read_hdr(DRIVE_D), database.hdr);
    EXPECT_EQ(bbs.bbs.read_idx(DRIVE_D), database.idx);
  }
}

// A working file planted as a hard link to the database it replaces (or to
// FILES.QX) is replaced, not emptied: the pack packs, the linked file keeps
// its bytes until the pack publishes over it, and FILES.QX keeps them always.
TEST(PackThroughLinks, AHardLinkAsAWorkingFileIsReplacedNotEmptied) {
  MoveBbs bbs;
  const auto database = five_files({0, 1, 0});
  bbs.bbs.write_database(DRIVE_D, database);
  const Bytes areas = bbs.read("C:\\QX\\FILES.QX");
  std::filesystem::create_hard_link(bbs.host("C:\\QX\\FDB\\HDR\\FDB3.HDR"),
                                    bbs.host("C:\\QX\\FDB\\HDR\\FDB3.$$$"));
  std::filesystem::create_hard_link(bbs.host("C:\\QX\\FILES.QX"),
                                    bbs.host("C:\\QX\\FDB\\IDX\\FDB3.$$$"));
  pack_area(*bbs.state, AreaNumber{DRIVE_D});
  EXPECT_EQ(bbs.bbs.read_hdr(DRIVE_D), (std::vector<HdrRecord>{database.hdr[0], database.hdr[2]}));
  EXPECT_EQ(bbs.bbs.read_idx(DRIVE_D).size(), 2u);
  EXPECT_EQ(bbs.read("C:\\QX\\FILES.QX"), areas);
  EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\HDR\\FDB3.$$$"));
  EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\IDX\\FDB3.$$$"));
  // The next start finds nothing to finish.
  bbs.restart();
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
}

TEST_F(PackOf, AMissingHdrFileStopsAndWritesNothing) {
  bbs.bbs.remove("C:\\QX\\FDB\\HDR\\FDB3.HDR");
  try {
    pack_area(*bbs.state, AreaNumber{DRIVE_D});
    FAIL() << "no stop";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_FILE_NOT_FOUND);
  }
  EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\HDR\\FDB3.$$$"));
  // No journal may be left, or the next start would find a job to undo.
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
}

TEST_F(PackOf, AShortIdxFileStopsAndTheNextStartRemovesTheWorkingFiles) {
  auto database = five_files({0, 0, 0});
  // Three HDR records now face two IDX records. Unlike a missing HDR file, this stops the pack
  // after its journal exists, so the clean-up falls to the next start.
  database.idx.pop_back();
  bbs.bbs.write_database(DRIVE_D, database);
  try {
    pack_area(*bbs.state, AreaNumber{DRIVE_D});
    FAIL() << "no stop";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_READ_PAST_END);
  }
  bbs.restart();
  // Recovery shows its message and waits for a key; this one answers it, and `screen_at_key(0)`
  // below is the screen at that moment.
  bbs.console.add({'x'});
  EXPECT_TRUE(recover_interrupted_job(bbs.state->bbs, bbs.console));
  EXPECT_EQ(bbs.bbs.read_hdr(DRIVE_D), database.hdr);
  // Undoing restores the state before the pack and repairs nothing: the IDX file is still one
  // record short.
  EXPECT_EQ(bbs.bbs.read_idx(DRIVE_D), database.idx);
  EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\HDR\\FDB3.$$$"));
  EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\IDX\\FDB3.$$$"));
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
  EXPECT_TRUE(bbs.console.screen_at_key(0).find("A Pack Was Undone"));
}

// A part of a record at the end of a file is what a node writing a record
// leaves for a moment: the whole records are packed, and the bytes behind
// them go behind the kept ones.
TEST_F(PackOf, APartOfARecordBehindTheLastOneStaysBehindTheKeptOnes) {
  const auto database = five_files({0, 1, 0});
  struct Case {
    const char* file;
    size_t record_size;
  };
  for (const Case c : {Case{"C:\\QX\\FDB\\HDR\\FDB3.HDR", HDR_RECORD_SIZE},
                       Case{"C:\\QX\\FDB\\IDX\\FDB3.IDX", IDX_RECORD_SIZE}}) {
    bbs.bbs.write_database(DRIVE_D, database);
    Bytes partial = bbs.bbs.read(c.file);
    const Bytes part(c.record_size / 2, 0xA5);
    partial.insert(partial.end(), part.begin(), part.end());
    bbs.bbs.write(c.file, partial);
    pack_area(*bbs.state, AreaNumber{DRIVE_D});
    EXPECT_EQ(bbs.bbs.read_hdr(DRIVE_D), (std::vector<HdrRecord>{database.hdr[0], database.hdr[2]}))
        << c.file;
    EXPECT_EQ(bbs.bbs.read_idx(DRIVE_D), (std::vector<IdxRecord>{database.idx[0], database.idx[2]}))
        << c.file;
    const Bytes packed = bbs.bbs.read(c.file);
    ASSERT_EQ(packed.size(), 2 * c.record_size + part.size()) << c.file;
    EXPECT_TRUE(std::equal(part.begin(), part.end(), packed.end() - static_cast<long>(part.size())));
    EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
  }
}

TEST_F(PackOf, ManyRecordsArePackedAcrossChunks) {
  std::vector<uint8_t> flags(1500);
  // Records 1, 4, 7 and so on are dropped: 500 of 1500, leaving 1000 to keep their order.
  for (size_t i = 0; i < flags.size(); ++i) flags[i] = i % 3 == 0 ? FILE_DELETED : 0;
  const auto database = five_files(flags);
  bbs.bbs.write_database(DRIVE_D, database);
  pack_area(*bbs.state, AreaNumber{DRIVE_D});
  std::vector<HdrRecord> hdr;
  std::vector<IdxRecord> idx;
  for (size_t i = 0; i < flags.size(); ++i) {
    if (flags[i] != 0) continue;
    hdr.push_back(database.hdr[i]);
    idx.push_back(database.idx[i]);
  }
  EXPECT_EQ(bbs.bbs.read_hdr(DRIVE_D), hdr);
  EXPECT_EQ(bbs.bbs.read_idx(DRIVE_D), idx);
}

TEST_F(PackOf, TheHeldListFollowsItsRecordsAndLosesTheRowsOfDroppedOnes) {
  std::vector<FileDraft> drafts = upload_files();
  // FILE2.ZIP is tagged below although its record is marked deleted, so its row and its tag must
  // both go. FILE3.ZIP moves from row 3 to row 2 and README.TXT from row 4 to row 3, each taking
  // its tag or target area along.
  drafts[1].flags = FILE_DELETED;
  bbs.bbs.write_database(UPLOADS, make_database(drafts));
  bbs.load(UPLOADS);
  bbs.tag({"FILE2.ZIP", "FILE3.ZIP"});
  bbs.mark("README.TXT", DOWNLOADS);
  pack_area(*bbs.state, AreaNumber{UPLOADS});

  EXPECT_EQ(bbs.state->list.loaded_area, AreaNumber{UPLOADS});
  EXPECT_EQ(bbs.rows_off_their_records(UPLOADS), "");
  const auto& table = bbs.state->list.file_table;
  EXPECT_EQ(table[1].file_name, "FILE1.ZIP");
  EXPECT_EQ(table[2].file_name, "FILE3.ZIP");
  EXPECT_TRUE(table[2].tagged);
  EXPECT_EQ(table[3].file_name, "README.TXT");
  EXPECT_EQ(table[3].move_to_area, AreaNumber{DOWNLOADS});
  EXPECT_TRUE(table[4].empty());
  EXPECT_EQ(bbs.state->list.files_loaded(), 3);
  // The totals follow the rows: the size of FILE2.ZIP is in neither the loaded nor the tagged sum.
  EXPECT_EQ(bbs.state->list.files_loaded_size(), 3000 + 70000 + 10);
  EXPECT_EQ(bbs.state->tag_totals().tagged_count, 2);  // FILE3.ZIP tagged, README.TXT with its area
  EXPECT_EQ(bbs.state->tag_totals().tagged_size, 70000 + 10);
}

// 65536 records (sparse, so the test takes no room): more than an HDR file
// holds. The pack stops before it writes anything.
TEST_F(PackOf, AnHdrFileLargerThanItsFormatStopsTheProgramBeforeAnyWrite) {
  std::filesystem::resize_file(bbs.bbs.host("C:\\QX\\FDB\\HDR\\FDB3.HDR"), 65536 * 194);
  try {
    pack_area(*bbs.state, AreaNumber{DRIVE_D});
    ADD_FAILURE() << "the pack ran";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_READ_PAST_END);
  }
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
  EXPECT_FALSE(bbs.exists("C:\\QX\\FDB\\HDR\\FDB3.$$$"));
  // The size is checked because a stop before any write must leave even the oversized file at its
  // full length.
  EXPECT_EQ(std::filesystem::file_size(bbs.bbs.host("C:\\QX\\FDB\\HDR\\FDB3.HDR")),
            65536u * 194u);
}

// The held list is renumbered only when the packed area is the one it was loaded from; here area
// numbers differ, so the tag must survive.
TEST_F(PackOf, AnotherAreaLeavesTheHeldListAlone) {
  bbs.load(UPLOADS);
  bbs.tag({"FILE3.ZIP"});
  pack_area(*bbs.state, AreaNumber{DOWNLOADS});
  EXPECT_EQ(bbs.state->list.loaded_area, AreaNumber{UPLOADS});
  EXPECT_EQ(bbs.state->tag_totals().tagged_count, 1);
}

}  // namespace
}  // namespace qx::tovask::testing
