// A file base path in CONFIG.QX that names no drive (a host path, a path from
// the current drive's root or from the current directory) is on no drive:
// tovask finds no database under it and says what it says for a missing one,
// and never reads or writes what the path would reach: another BBS's
// database planted outside the drives, or this one's under C:\QX\FDB\.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/files/run_time_error.h"
#include "tests/support/outside_sentinel.h"
#include "tovask/check/check.h"
#include "tovask/tests/tovask_fixture.h"

namespace qx::tovask::testing {
namespace {

using qx::testing::OutsideSentinel;

class BaseOnNoDrive : public TovaskTest {
 protected:
  void SetUp() override {
    bbs.write_areas(numbered_areas(3));
    write_area_one_files({{.name = "FILE1.ZIP", .description = "here"}});
    // A database outside the drives that would show PLANTED.ZIP in area 1.
    const auto planted = qx::testing::make_database({{.name = "PLANTED.ZIP", .description = "x"}});
    bbs.tree.write("outside/HDR/FDB1.HDR", qx::testing::records_bytes(planted.hdr));
    bbs.tree.write("outside/IDX/FDB1.IDX", qx::testing::records_bytes(planted.idx));
    bbs.tree.write("outside/TXT/FDB1.TXT", planted.txt);
  }

  // Each path that names no drive, with what it would reach.
  std::vector<std::string> hostile_paths() const {
    return {sentinel.at("").string(), "\\QX\\FDB\\", "FDB\\"};
  }

  void configure(const std::string& file_base_path) {
    bbs.config.set_file_base_path(file_base_path);
    bbs.write_config();
  }

  const OutsideSentinel sentinel{bbs.tree};
};

TEST_F(BaseOnNoDrive, AnAreaOpensWithTheEmptyListOfAMissingDatabase) {
  for (const std::string& path : hostile_paths()) {
    configure(path);
    ScriptedConsole console;
    console.add(bar_to_row(1));
    console.add({Key::Enter, Key::Esc, Key::Esc});
    ASSERT_EQ(run(console), 0) << path;
    const Screen& list = console.screen_at_key(console.items_taken() - 2);
    EXPECT_EQ(list.row_text_trimmed(13), "    Total  :     0 Files  0K") << path << '\n'
                                                                         << list.dump();
    EXPECT_FALSE(list.find("PLANTED.ZIP")) << path;
    EXPECT_FALSE(list.find("FILE1.ZIP")) << path;
    EXPECT_EQ(console.bells(), 1) << path;  // the missing HDR file's one beep
  }
}

TEST_F(BaseOnNoDrive, APackStopsOnTheMissingHdrFileAndWritesNothing) {
  for (const std::string& path : hostile_paths()) {
    configure(path);
    const auto outside = qx::testing::tree_contents(sentinel.at(""));
    auto before = qx::testing::tree_contents(bbs.tree.root());
    ScriptedConsole console;
    console.add(bar_to_row(1));
    console.add({'P'});
    try {
      run(console);
      ADD_FAILURE() << path << ": the pack went on";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code, DOS_PATH_NOT_FOUND) << path;
      EXPECT_EQ(error.where, "open ?:" + path + "HDR\\FDB1.HDR") << path;
    }
    auto after = qx::testing::tree_contents(bbs.tree.root());
    after.erase("c/QX/FILES.LCK");
    before.erase("c/QX/FILES.LCK");
    EXPECT_EQ(qx::testing::changed_paths(before, after), "") << path;
    EXPECT_EQ(qx::testing::tree_contents(sentinel.at("")), outside) << path;
  }
}

// /CHECK names the base's directories as ones it cannot read, on the drive
// that does not exist, and reads no database.
TEST_F(BaseOnNoDrive, CheckCannotReadTheBaseDirectories) {
  for (const std::string& path : hostile_paths()) {
    configure(path);
    std::ostringstream out;
    const int exit_code = run_check(bbs.process, out);
    const std::string output = out.str();
    for (const char* kind : {"HDR", "IDX", "TXT"}) {
      const std::string line =
          "Base  ?:" + path + kind + "\\  the directory cannot be read (error 3)\n";
      EXPECT_NE(output.find(line), std::string::npos) << line << output;
    }
    EXPECT_NE(output.find(", 0 records checked, "), std::string::npos) << output;
    EXPECT_EQ(output.find("PLANTED.ZIP"), std::string::npos) << output;
    EXPECT_EQ(exit_code, 1) << output;
  }
}

}  // namespace
}  // namespace qx::tovask::testing
