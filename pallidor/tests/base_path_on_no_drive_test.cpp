// A file base path in CONFIG.QX that names no drive (a host path, a path from
// the current drive's root or from the current directory) is on no drive, and
// pallidor does with it what it does with a base on a missing drive: a
// deletion reports each rename it could not do, and the first flush of a
// database directory stops the run with the run-time line, FILES.QX as it was.
// What the path would reach, another BBS's files planted outside the drives or
// this one's under C:\QX\FDB\, is never renamed.
#include <gtest/gtest.h>

#include "pallidor/tests/pallidor_bbs.h"
#include "platform/files/run_time_error.h"
#include "tests/support/outside_sentinel.h"

namespace qx::pallidor::testing {
namespace {

using qx::testing::OutsideSentinel;

struct Steps {
  const char* what;
  std::vector<ScriptItem> keys;
  std::vector<std::string> shown;  // lines on the screen at the stop
};

TEST(BaseOnNoDrive, NoDatabaseFileIsRenamedAndTheRunStopsAtItsFlush) {
  const Steps steps[] = {
      {"delete area 2",
       {Key::Home, Key::Down, Key::Del, 'y'},
       {"Error: 3 Renaming \\TXT\\FDB2.TXT to .DEL", "Error: 3 Renaming \\IDX\\FDB2.IDX to .DEL",
        "Error: 3 Renaming \\HDR\\FDB2.HDR to .DEL"}},
      {"paste area 2 at 1 and save",
       {Key::Home, Key::Down, Key::Left, Key::Up, Key::Right, Key::Esc, 'y'},
       {"Please Wait..."}},
  };
  PallidorBbs bbs;
  const OutsideSentinel sentinel(bbs.bbs.tree);
  for (int number = 1; number <= 5; ++number) {
    for (DatabaseKind kind : ALL_KINDS) {
      bbs.bbs.tree.write("outside/" + database_file_name("", kind, AreaNumber{number}),
                         qx::testing::to_bytes("planted"));
    }
  }
  const std::string outside_path = bbs.bbs.tree.path("outside").string();
  const struct {
    std::string configured;
    std::string kept;
  } paths[] = {{outside_path, "?:" + outside_path + "\\"},
               {"\\QX\\FDB\\", "?:\\QX\\FDB\\"},
               {"FDB", "?:FDB\\"}};
  for (const auto& path : paths) {
    for (const Steps& run : steps) {
      const std::string what = path.configured + ", " + run.what;
      bbs.write_areas(numbered_names(5));
      bbs.bbs.config.set_file_base_path(path.configured);
      bbs.bbs.write_config();
      const auto outside = qx::testing::tree_contents(sentinel.at(""));
      const auto databases = qx::testing::tree_contents(bbs.bbs.host("C:\\QX\\FDB"));

      ScriptedConsole console;
      for (const ScriptItem& key : run.keys) console.add({key});
      try {
        bbs.run(console);
        ADD_FAILURE() << what << ": the run went on";
      } catch (const RunTimeError& error) {
        EXPECT_EQ(error.code, DOS_PATH_NOT_FOUND) << what;
        EXPECT_EQ(error.where, "flush " + path.kept + "IDX") << what;
      }
      for (const std::string& line : run.shown) {
        EXPECT_TRUE(console.screen().find(line)) << what << '\n' << console.screen().dump();
      }
      EXPECT_EQ(bbs.area_names(), numbered_names(5)) << what;
      EXPECT_EQ(qx::testing::changed_paths(databases,
                                           qx::testing::tree_contents(bbs.bbs.host("C:\\QX\\FDB"))),
                "")
          << what;
      EXPECT_EQ(qx::testing::changed_paths(outside, qx::testing::tree_contents(sentinel.at(""))),
                "")
          << what;
      bbs.bbs.remove("Files.JNL");
    }
  }
}

}  // namespace
}  // namespace qx::pallidor::testing
