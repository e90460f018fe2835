// The run of files with individual areas: each file to its own area, the
// refusals, the "Copying to" line, and the list afterwards.
#include <gtest/gtest.h>

#include "platform/files/run_time_error.h"
#include "tovask/screens/move_files.h"
#include "tovask/tests/move_fixture.h"

namespace qx::tovask::testing {
namespace {

class MarkedFilesRun : public ::testing::Test {
 protected:
  MoveBbs bbs;

  void run(const std::vector<std::pair<std::string, int>>& marks,
           std::initializer_list<ScriptItem> keys) {
    bbs.load(UPLOADS);
    for (const auto& [name, area] : marks) bbs.mark(name, area);
    bbs.console.add(keys);
    marked_files_run(*bbs.state);
  }
};

TEST_F(MarkedFilesRun, EachFileGoesToItsAreaAndRefusalsStay) {
  // The mouse events keep the keys of the CD-ROM refusal and of the end from
  // the abort check before each file.
  run({{"FILE1.ZIP", DOWNLOADS},
       {"FILE2.ZIP", CD_ROM},
       {"FILE3.ZIP", OTHER_FS},
       {"README.TXT", UPLOADS}},
      {MouseEvent{}, 'k', MouseEvent{}, 'h'});

  EXPECT_TRUE(bbs.exists("C:\\FILES\\DL\\FILE1.ZIP"));
  EXPECT_TRUE(bbs.exists("F:\\AREA\\FILE3.ZIP"));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE2.ZIP"));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\README.TXT"));
  EXPECT_EQ(bbs.bbs.read_hdr(DOWNLOADS).size(), 11u);
  EXPECT_EQ(bbs.bbs.read_hdr(OTHER_FS).size(), 1u);
  EXPECT_EQ(bbs.bbs.read_hdr(CD_ROM).size(), 0u);
  const auto original = qx::testing::make_database(upload_files());
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), (std::vector<HdrRecord>{original.hdr[1], original.hdr[3]}));
  EXPECT_EQ(bbs.bbs.read_idx(UPLOADS), (std::vector<IdxRecord>{original.idx[1], original.idx[3]}));

  // The CD-ROM refusal, over the drive summary, with the "Copying to" line.
  const Screen& refused = bbs.console.screen_at_key(1);
  EXPECT_EQ(refused.row_text_trimmed(24),
            "You Cannot Move Tagged Files To A CDRom Drive!  Hit Any Key");
  EXPECT_TRUE(refused.row_text_trimmed(25).starts_with("Copying to CD Rom Area      E: "));
  EXPECT_TRUE(refused.find("Drive C : "));
  const Screen& end = bbs.console.screen_at_key(3);
  EXPECT_EQ(end.row_text_trimmed(24), std::string(34, ' ') + "Hit Any Key");
  // The rows of the files that stayed keep them on the packed records, with
  // their areas, none tagged; the rows of moved files went with their records.
  // The list is read again before it is shown.
  EXPECT_EQ(bbs.rows_off_their_records(UPLOADS), "");
  EXPECT_EQ(bbs.state->list.file_table[1].file_name, "FILE2.ZIP");
  EXPECT_EQ(bbs.state->list.file_table[1].move_to_area, AreaNumber{CD_ROM});
  EXPECT_EQ(bbs.state->list.file_table[2].file_name, "README.TXT");
  EXPECT_EQ(bbs.state->list.file_table[2].move_to_area, AreaNumber{UPLOADS});
  EXPECT_TRUE(bbs.state->list.file_table[3].empty());
  for (const FileEntry& entry : bbs.state->list.file_table) EXPECT_FALSE(entry.tagged);
  EXPECT_EQ(bbs.state->list.loaded_area, AreaNumber::none);
  EXPECT_EQ(bbs.state->tag_totals().tagged_count, 0);
  EXPECT_EQ(bbs.state->source_area, AreaNumber{UPLOADS});
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
}

TEST_F(MarkedFilesRun, AMissingDriveSaysSoAndSkipsTheFile) {
  run({{"FILE1.ZIP", MISSING}}, {MouseEvent{}, 'h'});
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE1.ZIP"));
  ASSERT_FALSE(bbs.console.screens_at_delays.empty());
  const Screen& warned = bbs.console.screens_at_delays.front();
  EXPECT_TRUE(warned.row_text_trimmed(24).starts_with("WARNING!"));
  // The warning's two seconds; the end keeps the pack's line until its key.
  EXPECT_EQ(bbs.console.elapsed_ms(), 2000);
  EXPECT_TRUE(bbs.console.showed_within("100% Complete (Area : 1)"));
}

TEST_F(MarkedFilesRun, AbortStopsBeforeTheNextFileAndStillPacks) {
  run({{"FILE1.ZIP", DOWNLOADS}, {"FILE2.ZIP", DOWNLOADS}}, {'a', Key::Esc, 'y', 'h'});
  EXPECT_TRUE(bbs.exists("C:\\FILES\\DL\\FILE1.ZIP"));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE2.ZIP"));
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS).size(), 3u);
  EXPECT_EQ(bbs.bbs.read_hdr(DOWNLOADS).size(), 11u);
}

// A database that stops the program ("Error 2 Opening" its TXT file) leaves
// no journal of the move before it, which was finished: a start then has
// nothing to redo.
TEST_F(MarkedFilesRun, AStopAfterAFinishedMoveLeavesNoJournal) {
  bbs.bbs.remove("C:\\QX\\FDB\\TXT\\FDB3.TXT");
  EXPECT_THROW(run({{"FILE1.ZIP", DOWNLOADS}, {"FILE2.ZIP", DRIVE_D}}, {}), Halt);
  EXPECT_TRUE(bbs.console.screen().find("Error 2 Opening C:\\QX\\FDB\\TXT\\FDB3.TXT"));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\DL\\FILE1.ZIP"));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE2.ZIP"));
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
}

}  // namespace
}  // namespace qx::tovask::testing
