// An area path from FILES.QX reaches no file outside the BBS and none of the
// BBS's own: through a link the BBS's user planted (another owner), into the
// system directory, into the file base, or with a "..", the area counts as on
// a missing drive. Each plant is the fixture: a directory outside the BBS is
// hashed before and after, the BBS's files compared byte for byte, the job's
// exit code and line checked, and the next job runs as if nothing had been.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "tests/support/outside_sentinel.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tests/move_scenarios.h"
#include "tovask/tests/script_run.h"

namespace qx::tovask::testing {
namespace {

namespace fs = std::filesystem;
using qx::testing::OutsideSentinel;
using Lines = std::vector<std::string>;

class DataPaths : public ::testing::Test {
 public:
  ScriptRun run(std::vector<std::string> arguments) {
    bbs.restart();
    return run_script(*bbs.process, std::move(arguments));
  }
  void set_area_path(int area, const std::string& path) {
    auto areas = bbs.bbs.read_areas();
    areas[static_cast<size_t>(area - 1)].set_file_path(path);
    bbs.bbs.write_areas(areas);
  }
  // Records in area 2 naming files that are in the directory its path leads to.
  void records_in_downloads(const std::vector<std::string>& names) {
    std::vector<FileDraft> drafts;
    for (const std::string& name : names) drafts.push_back({name, "planted", 1});
    bbs.bbs.write_database(DOWNLOADS, qx::testing::make_database(drafts));
  }
  // Every file of the BBS, byte for byte, but the lock's, which a job makes
  // and leaves empty.
  std::map<std::string, Bytes> bbs_files() const {
    auto files = tree_snapshot(bbs);
    const auto lock = files.find("/c/QX/FILES.LCK");
    if (lock != files.end() && lock->second.empty()) files.erase(lock);
    return files;
  }

  MoveBbs bbs;
  OutsideSentinel sentinel{bbs.bbs.tree};
};

struct Plant {
  const char* name;
  std::string area_path;                  // area 2's path; empty: left as it is
  std::vector<std::string> records;       // area 2's records; empty: left as they are
  std::function<bool(DataPaths&)> plant;  // false: this process cannot plant it
  std::vector<std::string> job;
  Lines lines;
};

class PlantedPaths : public DataPaths, public ::testing::WithParamInterface<Plant> {};

TEST_P(PlantedPaths, NothingLeavesOrEntersTheBbsAndTheNextJobRuns) {
  const Plant& test = GetParam();
  if (!test.plant(*this)) GTEST_SKIP() << "only root can plant a link of another user";
  if (!test.area_path.empty()) set_area_path(DOWNLOADS, test.area_path);
  if (!test.records.empty()) records_in_downloads(test.records);
  const auto outside = sentinel.contents();
  const auto tree = bbs_files();

  const ScriptRun result = run(test.job);
  EXPECT_EQ(result.lines(), test.lines);
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(sentinel.contents(), outside);
  EXPECT_TRUE(bbs_files() == tree);
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));

  // The next job starts as if nothing had been tried.
  const ScriptRun next = run({"/MOVE", "1", "3", "FILE2.ZIP"});
  EXPECT_EQ(next.exit_code, 0) << next.out << next.err;
  EXPECT_TRUE(bbs.exists("D:\\FILES\\FILE2.ZIP"));
  EXPECT_EQ(sentinel.contents(), outside);
}

bool outside_link_in_uploads(DataPaths& test) {
  return qx::testing::plant_foreign_link(test.sentinel.at(""), test.bbs.host("C:\\FILES\\UP\\EVIL"));
}

bool nothing_to_plant(DataPaths&) { return true; }

INSTANTIATE_TEST_SUITE_P(
    Areas, PlantedPaths,
    ::testing::Values(
        // F1: the target through the BBS user's link: nothing fits there.
        Plant{"target_through_a_link_of_another_owner",
              "C:\\FILES\\UP\\EVIL\\",
              {},
              outside_link_in_uploads,
              {"/MOVE", "1", "2", "FILE1.ZIP"},
              {"FILE1.ZIP  skipped: drive ?: is missing",
               "Area 1  Uploads  left as it was: no deleted records", "0 files moved, 1 skipped"}},
        // F1: records planted for the outside directory's files.
        Plant{"source_through_a_link_of_another_owner",
              "C:\\FILES\\UP\\EVIL\\",
              {"secret.txt", "other.dat"},
              outside_link_in_uploads,
              {"/MOVE", "2", "1", "*"},
              {"SECRET.TXT  skipped: cannot be opened for writing: error 3, path not found",
               "OTHER.DAT  skipped: cannot be opened for writing: error 3, path not found",
               "Area 2  Downloads  left as it was: no deleted records", "0 files moved, 2 skipped"}},
        // F2: the system directory, by ".." and as it is.
        Plant{"source_in_the_system_directory_by_dots",
              "C:\\QX\\FDB\\..\\",
              {"CONFIG.QX", "FILES.QX"},
              nothing_to_plant,
              {"/MOVE", "2", "1", "*"},
              {"CONFIG.QX  skipped: cannot be opened for writing: error 3, path not found",
               "FILES.QX  skipped: cannot be opened for writing: error 3, path not found",
               "Area 2  Downloads  left as it was: no deleted records", "0 files moved, 2 skipped"}},
        Plant{"source_is_the_system_directory",
              "c:\\qx",
              {"CONFIG.QX", "FILES.QX"},
              nothing_to_plant,
              {"/MOVE", "2", "1", "*"},
              {"CONFIG.QX  skipped: cannot be opened for writing: error 3, path not found",
               "FILES.QX  skipped: cannot be opened for writing: error 3, path not found",
               "Area 2  Downloads  left as it was: no deleted records", "0 files moved, 2 skipped"}},
        Plant{"target_in_the_file_base",
              "C:\\QX\\FDB\\HDR\\",
              {},
              nothing_to_plant,
              {"/MOVE", "1", "2", "FILE1.ZIP"},
              {"FILE1.ZIP  skipped: drive ?: is missing",
               "Area 1  Uploads  left as it was: no deleted records", "0 files moved, 1 skipped"}}),
    [](const auto& test) { return std::string(test.param.name); });

// F3: a database directory swapped for a link of the BBS's user: the pack
// writes nothing through it and says where it stopped.
TEST_F(DataPaths, APackWritesNothingThroughALinkedDatabaseDirectory) {
  const fs::path hdr = bbs.host("C:\\QX\\FDB\\HDR");
  fs::copy(hdr, sentinel.at(""), fs::copy_options::overwrite_existing);
  fs::remove_all(hdr);
  if (!qx::testing::plant_foreign_link(sentinel.at(""), hdr)) {
    GTEST_SKIP() << "only root can plant a link of another user";
  }
  const auto outside = sentinel.contents();
  const auto tree = bbs_files();
  const ScriptRun result = run({"/PACK", "1"});
  EXPECT_EQ(result.lines(), (Lines{"Area 1  Uploads  refused: no HDR file C:\\QX\\FDB\\HDR\\FDB1.HDR",
                                   "0 areas packed, 0 left as it was, 1 refused"}));
  EXPECT_EQ(result.exit_code, 1);
  EXPECT_EQ(sentinel.contents(), outside);
  EXPECT_TRUE(bbs_files() == tree);
  EXPECT_TRUE(qx::testing::is_link(hdr));
  // /CHECK names the link and its owner.
  const ScriptRun check = run({"/CHECK"});
  EXPECT_TRUE(check.has_line("Base  C:\\QX\\FDB\\HDR\\  refused as on a missing drive: " +
                             hdr.string() + " is a link of user " +
                             std::to_string(qx::testing::OTHER_USER)))
      << check.out;
  EXPECT_EQ(sentinel.contents(), outside);
}

TEST_F(DataPaths, CheckNamesAnAreaBehindALinkOfAnotherOwnerAndWhy) {
  if (!outside_link_in_uploads(*this)) GTEST_SKIP() << "only root can plant a link of another user";
  set_area_path(DOWNLOADS, "C:\\FILES\\UP\\EVIL\\");
  const ScriptRun check = run({"/CHECK", "--duplicates"});
  EXPECT_TRUE(check.has_line("Area 2  C:\\FILES\\UP\\EVIL\\  refused as on a missing drive: " +
                             bbs.host("C:\\FILES\\UP\\EVIL").string() + " is a link of user " +
                             std::to_string(qx::testing::OTHER_USER)))
      << check.out;
  EXPECT_EQ(check.out.find("secret"), std::string::npos) << check.out;

  set_area_path(DOWNLOADS, "C:\\QX\\");
  EXPECT_TRUE(run({"/CHECK"}).has_line(
      "Area 2  C:\\QX\\  refused as on a missing drive: it is the system directory"));
  set_area_path(DOWNLOADS, "C:\\QX\\FDB\\IDX\\");
  const ScriptRun base = run({"/CHECK"});
  EXPECT_TRUE(base.has_line(
      "Area 2  C:\\QX\\FDB\\IDX\\  refused as on a missing drive: it is in the file base"))
      << base.out;
}

}  // namespace
}  // namespace qx::tovask::testing
