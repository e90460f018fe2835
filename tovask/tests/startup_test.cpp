// Start and end of tovask: the area table from FILES.QX with its percentage, the
// title rows, the switch that selects the listing, and the stops.
#include <gtest/gtest.h>

#include "platform/files/run_time_error.h"
#include "tovask/tables/area_table.h"
#include "tovask/tests/tovask_fixture.h"

namespace qx::tovask::testing {
namespace {

using StartupTest = TovaskTest;

TEST_F(StartupTest, TheProgramEndsWithTheTwoTitleRowsAndExitCodeZero) {
  bbs.write_areas(numbered_areas(2));
  ScriptedConsole console({Key::Esc});
  ASSERT_EQ(run(console), 0);
  const Screen& screen = console.screen();
  EXPECT_EQ(screen.row_text(1).substr(19, 41), "Tovask v2.00 - Quorvex File Area Transfer");
  // 34 characters between columns 1 and 80 start at column 24.
  EXPECT_EQ(screen.row_text(2).substr(23, 34), "For Use With Quorvex V2.00 ONLY!!!");
  EXPECT_EQ(screen.row_text(2).substr(0, 23), std::string(23, ' '));
  // The first, a middle and the last column are sampled, so the colours must reach across the
  // blanks on both sides of the centred text.
  for (int column : {1, 40, 80}) {
    EXPECT_EQ(screen.attr(column, 1), attr(15, 4));
    EXPECT_EQ(screen.attr(column, 2), attr(7, 4));
  }
  for (int row = 3; row <= 25; ++row) EXPECT_EQ(screen.row_text_trimmed(row), "") << row;
  EXPECT_EQ(screen.cursor, (CellPosition{1, 3}));
}

TEST_F(StartupTest, UnusedAreasKeepTheirNumbersNamesAreCutAndDrivesUpperCased) {
  // The drafts count from 0 and the area numbers from 1, so areas[1] is area 2. With its name
  // empty it gets no row, and areas 1, 3 and 4 fill rows 1 to 3.
  std::vector<AreaDraft> areas = numbered_areas(4);
  areas[1].name = "";
  areas[2].name = std::string(40, 'N');
  areas[2].path = "d:\\lower\\";
  areas[3].attributes = AREA_ON_CDROM;
  areas[3].path = "E:\\";
  bbs.write_areas(areas);
  ScriptedConsole console({Key::Esc});
  ASSERT_EQ(run(console), 0);
  ASSERT_EQ(state->areas.area_count, 3);
  EXPECT_EQ(state->areas.area_table[1].area_number, AreaNumber{1});
  EXPECT_EQ(state->areas.area_table[2].area_number, AreaNumber{3});
  EXPECT_EQ(state->areas.area_table[2].area_name, std::string(30, 'N'));
  // Drives are numbered from A as 1, so the lower-case d: of the path has to come out as 4, the
  // same as D:.
  EXPECT_EQ(state->areas.area_table[2].drive(), 4);
  EXPECT_EQ(state->areas.area_table[3].area_number, AreaNumber{4});
  EXPECT_TRUE(state->areas.area_table[3].cd_rom);
  EXPECT_FALSE(state->areas.area_table[1].cd_rom);
  EXPECT_TRUE(state->areas.area_table[4].area_name.empty());
  // The bits go by the same drive numbers: 3 is C from area 1, whose path was left as
  // numbered_areas() made it, 4 is D and 5 is E.
  EXPECT_TRUE(state->areas.drives_in_use.test(3));
  EXPECT_TRUE(state->areas.drives_in_use.test(4));
  EXPECT_TRUE(state->areas.drives_in_use.test(5));
  EXPECT_FALSE(state->areas.drives_in_use.test(6));
  EXPECT_EQ(state->areas.find_area_row(AreaNumber{3}), 2);
  EXPECT_EQ(state->areas.find_area_row(AreaNumber{2}), std::nullopt);
}

// A path that does not start with a letter (or is empty) has no drive.
TEST_F(StartupTest, AnAreaWhosePathHasNoDriveLetterIsOnDriveQuestionMark) {
  // Position i here becomes area i + 1 and also row i + 1, as no area is left out. The 1: case
  // shows that a colon alone makes no drive.
  const std::vector<std::pair<std::string, char>> cases = {
      {"", '?'}, {"\\FILES\\", '?'}, {"1:\\X\\", '?'}, {"z:\\", 'Z'}, {"C:\\", 'C'}};
  std::vector<AreaDraft> areas = numbered_areas(static_cast<int>(cases.size()));
  for (size_t i = 0; i < cases.size(); ++i) areas[i].path = cases[i].first;
  bbs.write_areas(areas);
  ScriptedConsole console({Key::Esc});
  ASSERT_EQ(run(console), 0);
  ASSERT_EQ(state->areas.area_count, static_cast<int>(cases.size()));
  for (size_t i = 0; i < cases.size(); ++i) {
    EXPECT_EQ(state->areas.row(static_cast<int>(i) + 1).drive_letter, cases[i].second)
        << cases[i].first;
  }
}

// A table read again holds only what the second reading found.
TEST(AreaTableTest, AClearedTableIsAsANewOne) {
  AreaTable table;
  AreaRecord record;
  // Rows on drives D, E and F are filled first, so whatever clear() left behind would show below
  // in rows 2 and 3 or as extra drive bits.
  for (const char* path : {"D:\\A\\", "E:\\B\\", "F:\\C\\"}) {
    record.set_name(std::string("Area on ") + path);
    record.set_file_path(path);
    ASSERT_TRUE(table.add(record, AreaNumber{table.area_count + 1}));
  }
  table.clear();
  EXPECT_EQ(table.area_count, 0);
  EXPECT_TRUE(table.drives_in_use.none());
  record.set_name("Only");
  record.set_file_path("C:\\ONLY\\");
  // Area 7 lands in row 1: rows are filled in the order of add(), whatever the area's number.
  ASSERT_TRUE(table.add(record, AreaNumber{7}));
  EXPECT_EQ(table.area_count, 1);
  EXPECT_EQ(table.row(1).area_name, "Only");
  EXPECT_EQ(table.row(1).drive_letter, 'C');
  for (int n = 2; n <= 3; ++n) {
    EXPECT_FALSE(table.row(n).filled()) << n;
    EXPECT_EQ(table.row(n).area_number, AreaNumber::none) << n;
  }
  EXPECT_EQ(table.drives_in_use.count(), 1u);
  EXPECT_EQ(table.find_area_row(AreaNumber{2}), std::nullopt);
}

// With a full table the last row is an area like any other: an area that has no
// row must not be taken for it, nor its files counted on its drive.
TEST_F(StartupTest, WithAThousandAreasAnAreaLeftOutHasNoRow) {
  std::vector<AreaDraft> areas = numbered_areas(MAX_AREAS + 1);
  // Area 1 without a name gets no row, so areas 2 to MAX_AREAS + 1 fill the table exactly and each
  // area's row is its number less one.
  areas[0].name = "";
  areas[MAX_AREAS].path = "D:\\LAST\\";
  bbs.write_areas(areas);
  ScriptedConsole console({Key::Esc});
  ASSERT_EQ(run(console), 0);
  ASSERT_EQ(state->areas.area_count, MAX_AREAS);
  EXPECT_EQ(state->areas.find_area_row(AreaNumber{MAX_AREAS + 1}), MAX_AREAS);
  EXPECT_EQ(state->areas.find_area_row(AreaNumber{2}), 1);
  EXPECT_EQ(state->areas.find_area_row(AreaNumber{1}), std::nullopt);
  EXPECT_EQ(state->areas.find_area_row(AreaNumber{MAX_AREAS + 2}), std::nullopt);

  // The file is tagged for area 1, which has no row. It still counts as tagged, but adds nothing
  // to drive 4, the D: of the last row.
  state->list.file_table[1] =
      FileEntry{.file_name = "A.ZIP", .move_to_area = AreaNumber{1}, .file_size = 5000};
  EXPECT_EQ(state->tag_totals().tagged_count, 1);
  EXPECT_EQ(state->tag_totals().drive_tagged_files[4], 0);
  EXPECT_EQ(state->tag_totals().drive_tagged_size[4], 0);
}

TEST_F(StartupTest, ThePercentageCountsEveryRecordAndStopsAtTheLastNamedOne) {
  std::vector<AreaDraft> areas = numbered_areas(8);
  // One named record is left among eight: 1 / 8 is 12.5%, shown rounded as 13. Counting named
  // areas alone would give 100% at once.
  for (size_t i = 1; i < areas.size(); ++i) areas[i].name = "";
  bbs.write_areas(areas);
  PausingConsole watching({Key::Esc});
  ASSERT_EQ(run(watching), 0);
  EXPECT_NE(
      std::find(watching.rows_presented.begin(), watching.rows_presented.end(), " 13% Complete"),
      watching.rows_presented.end());
  EXPECT_EQ(state->areas.area_count, 1);
}

TEST_F(StartupTest, AnEmptyFilesQxGivesNoAreas) {
  bbs.write_areas(std::vector<AreaDraft>{});
  PausingConsole console({Key::Esc});
  ASSERT_EQ(run(console), 0);
  EXPECT_EQ(state->areas.area_count, 0);
  EXPECT_TRUE(console.rows_presented.empty());
}

TEST_F(StartupTest, MoreThanAThousandNamedAreasKeepTheFirstThousandAndSaySo) {
  bbs.write_areas(numbered_areas(1002));
  PausingConsole console({Key::End, Key::Esc});
  ASSERT_EQ(run(console), 0);
  EXPECT_EQ(state->areas.area_count, 1000);
  EXPECT_EQ(state->areas.area_table[1000].area_number, AreaNumber{1000});
  // The notice is looked for on the screen captured at the pause, and the ASSERT keeps front()
  // from being called on an empty vector.
  ASSERT_EQ(console.screens_at_pauses.size(), 1u);
  const Screen& notice = console.screens_at_pauses.front();
  EXPECT_EQ(notice.row_text_trimmed(4), "100% Complete");
  EXPECT_EQ(notice.row_text_trimmed(5), "Only the first 1000 areas are shown");
  EXPECT_EQ(console.elapsed_ms(), 2000);
}

// Each figure of the percentage is drawn once, in order, from 0 to 100: a
// record that leaves it as it stood draws nothing.
TEST_F(StartupTest, EachFigureOfThePercentageIsDrawnOnce) {
  bbs.write_areas(numbered_areas(MAX_AREAS));
  PausingConsole watching({Key::Esc});
  ASSERT_EQ(run(watching), 0);
  std::vector<std::string> figures;
  for (int percent = 0; percent <= 100; ++percent) {
    std::string figure = std::to_string(percent);
    figures.push_back(std::string(3 - figure.size(), ' ').append(figure).append("% Complete"));
  }
  // Comparing the whole sequence catches a figure that is skipped, repeated or out of order: 1000
  // records may make only 101 drawings.
  EXPECT_EQ(watching.rows_presented, figures);
  EXPECT_EQ(state->areas.area_count, MAX_AREAS);
}

// A FILES.QX that ends in a partial record stops the start with error 100 on
// its read, however many areas come before it (up to the most the table holds:
// past them the reading ends before the partial record).
TEST_F(StartupTest, APartialLastRecordStopsTheStart) {
  for (const int count : {3, MAX_AREAS}) {
    write_areas_cut_short(count, 10);
    PausingConsole watching;
    const RunTimeError stop = run_to_stop(watching);
    EXPECT_EQ(stop.code, DOS_READ_PAST_END) << count;
    EXPECT_EQ(stop.where, "read C:\\QX\\Files.QX") << count;
    EXPECT_EQ(watching.screen().row_text_trimmed(3), "\xFE Reading FILES.QX") << count;
  }
}

TEST_F(StartupTest, OnlyTheExactSwitchWritesTheListing) {
  bbs.write_areas(numbered_areas(1));
  ScriptedConsole lower({Key::Esc});
  ASSERT_EQ(run(lower, {"/list"}), 0);
  // The Esc being taken shows that the screens ran: /list in lower case starts tovask as usual and
  // writes no listing.
  EXPECT_EQ(lower.items_taken(), 1u);
  EXPECT_FALSE(bbs.exists("Tovask.Lst"));

  // No key is scripted, as the listing has to finish without one, and the extra argument after
  // /LIST does not hold it back.
  ScriptedConsole exact;
  ASSERT_EQ(run(exact, {"/LIST", "more"}), 0);
  EXPECT_TRUE(bbs.exists("Tovask.Lst"));
  // FILES.QX holds one area, which the run before had read; none of it may remain here, and the
  // listing leaves state->areas empty.
  EXPECT_EQ(state->areas.area_count, 0);
}

TEST_F(StartupTest, AMissingConfigOrFilesQxStops) {
  // No write_areas() comes first, so FILES.QX does not exist here; the heading in row 3 shows that
  // the start got as far as reading it.
  ScriptedConsole no_files_qx;
  EXPECT_THROW(run(no_files_qx), RunTimeError);
  EXPECT_EQ(no_files_qx.screen().row_text_trimmed(3), "\xFE Reading FILES.QX");
  // FILES.QX is still missing too, so the blank row 1 is what tells this stop apart: it comes
  // before anything is drawn there.
  bbs.remove("CONFIG.QX");
  ScriptedConsole no_config;
  EXPECT_THROW(run(no_config), RunTimeError);
  EXPECT_EQ(no_config.screen().row_text_trimmed(1), "");
}

}  // namespace
}  // namespace qx::tovask::testing
