// Loading an area's list from its HDR file: used records only, each with its
// record number, names in capitals, the percentage, deleted records kept, a
// damaged file, an area of more than 1000 files, and record numbers past 32767.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/files/run_time_error.h"
#include "tovask/tests/tovask_fixture.h"

namespace qx::tovask::testing {
namespace {

class FileLoadingTest : public TovaskTest {
 protected:
  // One named area and an unused one, so the area table's own percentage (50)
  // is told apart from the load's.
  void SetUp() override {
    std::vector<AreaDraft> areas = numbered_areas(2);
    areas[1].name = "";
    bbs.write_areas(areas);
  }

  // The load's percentages as the operator saw them.
  static std::vector<std::string> load_progress(const PausingConsole& console) {
    std::vector<std::string> progress;
    for (const std::string& row : console.rows_presented) {
      if (row.find("Complete") != std::string::npos && row != " 50% Complete") progress.push_back(row);
    }
    return progress;
  }

  // HDR records for these names ("" = unused), with a TXT of one description.
  void write_hdr(const std::vector<std::string>& names) {
    std::vector<HdrRecord> hdr;
    std::vector<IdxRecord> idx;
    for (size_t i = 0; i < names.size(); ++i) {
      FileDraft draft{.name = names[i], .description = "d", .size = static_cast<int32_t>(i + 1)};
      hdr.push_back(qx::testing::make_hdr(draft, 0));
      if (names[i].empty()) hdr.back().bytes.fill(0);
      idx.push_back(qx::testing::make_idx(static_cast<int>(i) + 1));
    }
    bbs.write_database(1, hdr, idx, qx::testing::to_bytes(std::string_view("d\0", 2)));
  }
  // ENTER on the area: the load must stop the program with error 100 at the
  // HDR file.
  void expect_load_stops_with_100() {
    ScriptedConsole console({Key::Enter});
    try {
      run(console);
      FAIL() << "the load went on";
    } catch (const RunTimeError& stop) {
      EXPECT_EQ(stop.code, 100);
      EXPECT_NE(stop.where.find("FDB1.HDR"), std::string::npos);
    }
  }

  // Opens the list, then the keys, then ESC twice.
  void run_list(ScriptedConsole& console, const std::vector<ScriptItem>& list_keys = {}) {
    console.add({Key::Enter});
    console.add(list_keys);
    console.add({Key::Esc, Key::Esc});
    ASSERT_EQ(run(console), 0);
  }
};

TEST_F(FileLoadingTest, UsedRecordsKeepTheirRecordNumbersAndNamesComeInCapitals) {
  write_hdr({"readme.txt", "", "B.ZIP"});
  PausingConsole console;
  run_list(console);
  ASSERT_EQ(state->list.files_loaded(), 2);
  EXPECT_EQ(state->list.file_table[1].file_name, "README.TXT");
  EXPECT_EQ(state->list.file_table[1].hdr_record, RecordNumber{1});
  EXPECT_EQ(state->list.file_table[2].file_name, "B.ZIP");
  EXPECT_EQ(state->list.file_table[2].hdr_record, RecordNumber{3});
  EXPECT_TRUE(state->list.file_table[3].empty());
  EXPECT_EQ(state->list.files_loaded_size(), 1 + 3);
  EXPECT_EQ(load_progress(console), (std::vector<std::string>{" 33% Complete", "100% Complete"}));
  EXPECT_EQ(console.screen_at_key(0).row_text_trimmed(3), "");  // before the load
  EXPECT_EQ(console.bells(), 0);
}

TEST_F(FileLoadingTest, UnusedLastRecordsLeaveThePercentageBelowAHundred) {
  write_hdr({"A.ZIP", "", "", ""});
  PausingConsole console;
  run_list(console);
  EXPECT_EQ(state->list.files_loaded(), 1);
  EXPECT_EQ(load_progress(console), (std::vector<std::string>{" 25% Complete"}));
}

TEST_F(FileLoadingTest, AnEmptyHdrFileGivesAnEmptyListWithoutABeep) {
  write_hdr({});
  PausingConsole console;
  run_list(console);
  EXPECT_EQ(state->list.files_loaded(), 0);
  EXPECT_EQ(console.bells(), 0);
  EXPECT_TRUE(load_progress(console).empty());
}

TEST_F(FileLoadingTest, DeletedRecordsAreListedWithTheirD) {
  write_area_one_files({FileDraft{.name = "GONE.ZIP", .description = "x", .flags = FILE_DELETED}});
  ScriptedConsole console;
  run_list(console);
  ASSERT_EQ(state->list.files_loaded(), 1);
  EXPECT_EQ(console.screen_at_key(1).row_text_trimmed(7).substr(64), "--D-----");
}

TEST_F(FileLoadingTest, APartialRecordAtTheEndStopsWithError100) {
  write_hdr({"A.ZIP", "B.ZIP"});
  Bytes hdr = bbs.read(BbsFixture::FILE_BASE_PATH + "HDR\\FDB1.HDR");
  hdr.resize(hdr.size() + 10, 1);
  bbs.write(BbsFixture::FILE_BASE_PATH + "HDR\\FDB1.HDR", hdr);
  expect_load_stops_with_100();
}

// 65536 records (sparse): more than an HDR file holds; the load stops at
// once instead of passing over them.
TEST_F(FileLoadingTest, AnHdrFileLargerThanItsFormatStopsWithError100) {
  write_hdr({"A.ZIP"});
  std::filesystem::resize_file(bbs.host(BbsFixture::FILE_BASE_PATH + "HDR\\FDB1.HDR"),
                               65536 * 194);
  expect_load_stops_with_100();
}

TEST_F(FileLoadingTest, MoreThanAThousandFilesLoadTheFirstThousandAndSaySoUntilAKey) {
  std::vector<std::string> names;
  for (int n = 1; n <= 1003; ++n) names.push_back(std::string("F").append(std::to_string(n)).append(".ZIP"));
  names[4] = "";
  write_hdr(names);
  ScriptedConsole console;
  run_list(console, {Key::End});
  EXPECT_EQ(state->list.files_loaded(), 1000);
  EXPECT_TRUE(state->list.files_cut_off);
  EXPECT_EQ(state->list.file_table[1000].file_name, "F1001.ZIP");
  EXPECT_EQ(state->list.file_table[1000].hdr_record, RecordNumber{1001});
  const Screen& opened = console.screen_at_key(1);
  EXPECT_EQ(opened.row_text_trimmed(25),
            "This area has more than 1000 files: only the first 1000 are shown");
  EXPECT_EQ(console.screen_at_key(2).row_text_trimmed(25), "");
  EXPECT_EQ(console.screen_at_key(2).row_text(7).substr(0, 5), ">1000");
}

TEST_F(FileLoadingTest, RecordNumbersPast32767AreKeptWhole) {
  std::vector<std::string> names(40000);
  names[0] = "FIRST.ZIP";
  names[39999] = "LAST.ZIP";
  write_hdr(names);
  ScriptedConsole console;
  run_list(console);
  ASSERT_EQ(state->list.files_loaded(), 2);
  EXPECT_EQ(state->list.file_table[2].hdr_record, RecordNumber{40000});
}

}  // namespace
}  // namespace qx::tovask::testing
