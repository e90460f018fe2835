// The area listing of /LIST: Tovask.Lst in the current directory, byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>

#include "platform/files/run_time_error.h"
#include "tests/support/outside_sentinel.h"
#include "tovask/tests/tovask_fixture.h"

namespace qx::tovask::testing {
namespace {

using ListReportTest = TovaskTest;

TEST_F(ListReportTest, EveryNamedAreaWithItsNumberAndWholeName) {
  std::vector<AreaDraft> areas = numbered_areas(12);
  areas[1].name = "";
  areas[11].name = std::string(40, 'W');
  bbs.write_areas(areas);
  bbs.write("Tovask.Lst", qx::testing::to_bytes("an older listing, longer than the new one"));
  PausingConsole watching;
  ASSERT_EQ(run(watching, {"/LIST"}), 0);
  std::string expected = "    1)   Area 1\r\n";
  for (int n = 3; n <= 11; ++n)
    expected += "    " + std::to_string(n) + ")   Area " + std::to_string(n) + "\r\n";
  expected.replace(expected.find("    10)"), 7, "   10)");
  expected.replace(expected.find("    11)"), 7, "   11)");
  expected += "   12)   " + std::string(40, 'W') + "\r\n";
  EXPECT_EQ(bbs.read("Tovask.Lst"), qx::testing::to_bytes(expected));
  EXPECT_EQ(watching.rows_presented.back(), "100% Complete");
  // The program ends as always: the title rows alone.
  EXPECT_EQ(watching.screen().row_text_trimmed(3), "");
  EXPECT_EQ(watching.items_taken(), 0u);
}

TEST_F(ListReportTest, ShowsWhatItWritesAndStaysBelowAHundredBeforeUnusedAreas) {
  std::vector<AreaDraft> areas = numbered_areas(4);
  areas[3].name = "";
  bbs.write_areas(areas);
  PausingConsole watching;
  ASSERT_EQ(run(watching, {"/LIST"}), 0);
  EXPECT_EQ(watching.rows_presented,
            (std::vector<std::string>{" 25% Complete", " 50% Complete", " 75% Complete"}));
}

TEST_F(ListReportTest, AnEmptyFilesQxGivesAnEmptyListing) {
  bbs.write_areas(std::vector<AreaDraft>{});
  ScriptedConsole console;
  ASSERT_EQ(run(console, {"/LIST"}), 0);
  EXPECT_TRUE(bbs.read("Tovask.Lst").empty());
}

TEST_F(ListReportTest, AMissingFilesQxStopsAfterTheListingWasCreatedEmpty) {
  ScriptedConsole console;
  try {
    run(console, {"/LIST"});
    FAIL() << "the listing went on";
  } catch (const RunTimeError& stop) {
    EXPECT_EQ(stop.code, 2);
  }
  EXPECT_TRUE(bbs.exists("Tovask.Lst"));
  EXPECT_TRUE(bbs.read("Tovask.Lst").empty());
  EXPECT_EQ(console.screen().row_text_trimmed(3), "\xFE FILES.QX  >  Tovask.Lst");
}

// A link planted as Tovask.Lst is not written through: the listing stops
// with its name, and the link and what it points at stay as they were.
TEST_F(ListReportTest, ALinkInPlaceOfTheListingStopsAndStays) {
  bbs.write_areas(numbered_areas(3));
  const qx::testing::OutsideSentinel sentinel(bbs.tree);
  qx::testing::plant_link(sentinel.at(qx::testing::OutsideSentinel::FILE_NAME),
                          bbs.host("Tovask.Lst"));
  const auto outside = sentinel.contents();
  ScriptedConsole console;
  try {
    run(console, {"/LIST"});
    FAIL() << "the listing went through the link";
  } catch (const RunTimeError& stop) {
    EXPECT_EQ(stop.code, DOS_ACCESS_DENIED);
    EXPECT_EQ(stop.where, "create Tovask.Lst");
  }
  EXPECT_TRUE(qx::testing::is_link(bbs.host("Tovask.Lst")));
  EXPECT_EQ(sentinel.contents(), outside);
}

// Tovask.Lst planted as a hard link to FILES.QX: the listing is a new file,
// and FILES.QX keeps every byte.
TEST_F(ListReportTest, AHardLinkAsTheListingIsReplacedNotWrittenThrough) {
  bbs.write_areas(numbered_areas(3));
  const Bytes areas = bbs.read("C:\\QX\\FILES.QX");
  std::filesystem::create_hard_link(bbs.host("C:\\QX\\FILES.QX"), bbs.host("Tovask.Lst"));
  ScriptedConsole console;
  EXPECT_EQ(run(console, {"/LIST"}), 0);
  EXPECT_EQ(bbs.read("C:\\QX\\FILES.QX"), areas);
  const Bytes listing = bbs.read("Tovask.Lst");
  EXPECT_NE(listing, areas);
  EXPECT_NE(std::string(listing.begin(), listing.end()).find("Area 3"), std::string::npos);
}

// The lines are written in blocks; a FILES.QX that ends in a partial record
// still leaves the areas before it listed when the program stops.
TEST_F(ListReportTest, APartialLastRecordStopsWithTheAreasBeforeItListed) {
  std::vector<AreaRecord> records;
  for (const AreaDraft& draft : numbered_areas(2)) records.push_back(qx::testing::make_area(draft));
  bbs.write_areas(records, Bytes(10, 0x41));
  ScriptedConsole console;
  try {
    run(console, {"/LIST"});
    FAIL() << "the listing went on";
  } catch (const RunTimeError& stop) {
    EXPECT_EQ(stop.code, DOS_READ_PAST_END);
  }
  EXPECT_EQ(bbs.read("Tovask.Lst"),
            qx::testing::to_bytes("    1)   Area 1\r\n    2)   Area 2\r\n"));
}

// A FILES.QX too large for one read ends in a partial record the same way:
// every whole area listed, in order, then the stop.
TEST_F(ListReportTest, APartialRecordAfterManyAreasStopsWithAllOfThemListed) {
  for (const auto& [count, last_line] : {std::pair{MAX_AREAS, " 1000)   Area 1000\r\n"},
                                         std::pair{5000, " 5000)   Area 5000\r\n"}}) {
    write_areas_cut_short(count, 167);
    ScriptedConsole console;
    EXPECT_EQ(run_to_stop(console, {"/LIST"}).code, DOS_READ_PAST_END) << count;
    const Bytes listing = bbs.read("Tovask.Lst");
    const std::string text(listing.begin(), listing.end());
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), count);
    EXPECT_TRUE(text.starts_with("    1)   Area 1\r\n    2)   Area 2\r\n")) << count;
    EXPECT_TRUE(text.ends_with(last_line)) << count;
    EXPECT_NE(text.find("  999)   Area 999\r\n 1000)   Area 1000\r\n"), std::string::npos) << count;
  }
}

}  // namespace
}  // namespace qx::tovask::testing
