// Start-up: reading CONFIG.QX and Files.QX with the running record number, and
// the run-time stops for missing, read-only and damaged files, which leave
// Files.QX as it was.
#include <gtest/gtest.h>

#include <filesystem>

#include "merrith/banner.h"
#include "merrith/load_area_rows.h"
#include "merrith/tests/merrith_fixture.h"
#include "platform/files/run_time_error.h"

namespace qx::merrith::testing {
namespace {

class StartupTest : public MerrithTest {
 protected:
  // The code of the run-time stop of a run, or 0 when it ended normally.
  int run_to_stop() {
    ScriptedConsole console({Key::Esc});
    try {
      EXPECT_EQ(run(console), 0);
    } catch (const RunTimeError& error) {
      return error.code;
    }
    return 0;
  }
};

TEST_F(StartupTest, ReadingShowsTheSquareTheTitleLineAndTheLastRecordNumber) {
  write_busy_areas(37);
  ScriptedConsole console;
  MerrithState state{console, bbs.files};
  load_area_rows(state);
  const Screen& screen = console.screen();
  EXPECT_EQ(screen.row_text_trimmed(1), PROGRAM_TITLE);
  EXPECT_EQ(screen.row_text_trimmed(5), "\xFE Reading FILES.QX");
  EXPECT_EQ(screen.attr(1, 5), 0x0F);
  EXPECT_EQ(screen.row_text_trimmed(6), "37");
  EXPECT_EQ(screen.attr(2, 6), 0x0F);
  EXPECT_EQ(state.area_rows[AreaNumber{37}].name, "Area 37");
  EXPECT_EQ(state.area_rows[AreaNumber{12}].group_number, areas[11].group_number());
  EXPECT_EQ(state.area_rows[AreaNumber{12}].alt_groups[2], areas[11].alt_group(3));
  EXPECT_FALSE(state.area_rows[AreaNumber{38}].in_use());
}

TEST_F(StartupTest, EmptyFilesQxGivesOnlyUnusedAreas) {
  write_busy_areas(0);
  WatchingConsole console({'T', 'C', 'A', Key::Esc, Key::Esc});
  EXPECT_EQ(run(console), 0);
  // T tagged nothing, so the group letter warns.
  ASSERT_EQ(console.screens_at_pauses.size(), 1u);
  EXPECT_TRUE(console.screens_at_pauses[0].find("There are NO Areas Tagged - Aborting!"));
  EXPECT_EQ(console.screen_at_key(1).row_text_trimmed(12),
            ">  11)                             [Unused]");
}

TEST_F(StartupTest, QxWithOrWithoutTrailingBackslashFindsConfig) {
  write_busy_areas(2);
  for (const char* qx : {"C:\\QX", "C:\\QX\\", "c:\\qx"}) {
    bbs.process.environment["QX"] = qx;
    EXPECT_EQ(run_to_stop(), 0) << qx;
  }
}

TEST_F(StartupTest, MissingFilesStopWithFileNotFound) {
  // No QX: CONFIG.QX is looked for in the root of the current drive.
  write_busy_areas(2);
  bbs.process.environment.erase("QX");
  EXPECT_EQ(run_to_stop(), DOS_FILE_NOT_FOUND);

  bbs.process.environment["QX"] = "C:\\QX";
  bbs.remove("C:\\QX\\CONFIG.QX");
  EXPECT_EQ(run_to_stop(), DOS_FILE_NOT_FOUND);

  bbs.write_config();
  bbs.remove("Files.QX");
  EXPECT_EQ(run_to_stop(), DOS_FILE_NOT_FOUND);
}

TEST_F(StartupTest, ShortConfigStopsWithReadPastEnd) {
  write_busy_areas(2);
  bbs.write("C:\\QX\\CONFIG.QX", Bytes(6330, 1));
  EXPECT_EQ(run_to_stop(), DOS_READ_PAST_END);
}

TEST_F(StartupTest, ReadOnlyFilesQxStopsWithAccessDeniedAndStaysAsItWas) {
  write_busy_areas(3);
  const Bytes before = bbs.read("Files.QX");
  const std::filesystem::path host = bbs.host("Files.QX");
  std::filesystem::permissions(host, std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  EXPECT_EQ(run_to_stop(), DOS_ACCESS_DENIED);
  EXPECT_EQ(bbs.read("Files.QX"), before);
}

TEST_F(StartupTest, PartialLastRecordWithinTheAreasStopsWithReadPastEnd) {
  write_busy_areas(3);
  bbs.write_areas(areas, Bytes(50, 0x33));
  EXPECT_EQ(run_to_stop(), DOS_READ_PAST_END);
}

}  // namespace
}  // namespace qx::merrith::testing
