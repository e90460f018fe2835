// Random area paths against the walk beneath the drive (host_walk.h), on the
// move fixture with plants on the way: links of the BBS's user out of the BBS
// and into the system directory, the sysop's own link, a link that loops, and
// paths with "." and "..", long, odd and empty components. A seeded loop, so
// a failure can be replayed. Area 2 takes the path and records naming the
// BBS's own files and the outside ones; files are moved into it and out of
// it and /CHECK reads it. Whatever the path, nothing outside the BBS changes,
// CONFIG.QX and FILES.QX stay where they are with their bytes, every job ends
// as a job ends (exit 0 or 1), and none leaves a journal.
#include <gtest/gtest.h>

#include <random>

#include "tests/support/outside_sentinel.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tests/script_run.h"

namespace qx::tovask::testing {
namespace {

using qx::testing::OutsideSentinel;

constexpr int CASES = 60;

// What a path is made of: the fixture's directories in either case, the
// plants, dots, and the odd.
const std::vector<std::string> COMPONENTS = {
    "FILES", "files", "UP", "DL", "QX", "qx", "FDB", "HDR", "EVIL", "INTO", "MINE", "LOOP",
    "..", ".", "", "UP.", std::string(30, 'L'), std::string("A\x01%\xFF B"), std::string("X\0Y", 3),
};
const std::vector<std::string> STARTS = {"C:\\", "c:/", "C:", "\\", "D:\\", "?:\\", "", "/"};

std::string random_path(std::mt19937& engine) {
  const auto pick = [&](const std::vector<std::string>& from) {
    return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(engine)];
  };
  // Most paths start where the plants are, so that the walk meets them.
  std::string path = engine() % 4 != 0 ? "C:\\FILES\\" : pick(STARTS);
  const int components = std::uniform_int_distribution<int>(0, 4)(engine);
  for (int i = 0; i < components; ++i) path += pick(COMPONENTS) + (engine() % 3 == 0 ? "/" : "\\");
  return path;
}

// Area 2's path and its records; the plants beside the fixture's directories.
std::unique_ptr<MoveBbs> planted_bbs(const std::string& area_path, bool* foreign) {
  auto bbs = std::make_unique<MoveBbs>();
  const OutsideSentinel sentinel(bbs->bbs.tree);
  const auto at = [&](const char* dos) { return bbs->host(dos); };
  *foreign = qx::testing::plant_foreign_link(sentinel.at(""), at("C:\\FILES\\EVIL")) &&
             qx::testing::plant_foreign_link(at("C:\\QX"), at("C:\\FILES\\UP\\INTO")) &&
             qx::testing::plant_foreign_link(at("C:\\FILES\\LOOP"), at("C:\\FILES\\LOOP"));
  qx::testing::plant_link(at("C:\\FILES\\DL"), at("C:\\FILES\\MINE"));
  auto areas = bbs->bbs.read_areas();
  areas[DOWNLOADS - 1].set_file_path(area_path);
  bbs->bbs.write_areas(areas);
  std::vector<FileDraft> records;
  for (const char* name : {"CONFIG.QX", "FILES.QX", "FDB1.HDR", "secret.txt", "other.dat"}) {
    records.push_back({name, "planted", 1});
  }
  bbs->bbs.write_database(DOWNLOADS, qx::testing::make_database(records));
  return bbs;
}

TEST(AreaPathFuzz, NoPathLeadsAJobOutOfTheBbsOrMovesItsOwnFiles) {
  std::mt19937 engine(20260331);
  int moved = 0;
  for (int i = 0; i < CASES; ++i) {
    const std::string path = random_path(engine);
    SCOPED_TRACE("case " + std::to_string(i) + ": " + path);
    bool foreign = false;
    auto bbs = planted_bbs(path, &foreign);
    if (!foreign) GTEST_SKIP() << "only root can plant a link of another user";
    const OutsideSentinel sentinel(bbs->bbs.tree);
    const auto outside = sentinel.contents();
    const Bytes config = bbs->read("C:\\QX\\CONFIG.QX");
    const Bytes areas = bbs->read("C:\\QX\\FILES.QX");
    for (const std::vector<std::string>& job :
         {std::vector<std::string>{"/MOVE", "2", "1", "*"}, {"/MOVE", "1", "2", "*"},
          {"/CHECK", "--duplicates"}}) {
      bbs->restart();
      const ScriptRun result = run_script(*bbs->process, job);
      ASSERT_TRUE(result.exit_code == 0 || result.exit_code == 1)
          << job.front() << " " << (result.exit_code ? *result.exit_code : -1) << "\n"
          << result.out << result.err;
      if (result.out.find(" moved") != std::string::npos &&
          result.out.find("0 files moved") == std::string::npos) {
        ++moved;
      }
      ASSERT_EQ(sentinel.contents(), outside) << job.front();
      ASSERT_EQ(bbs->read("C:\\QX\\CONFIG.QX"), config) << job.front();
      ASSERT_EQ(bbs->read("C:\\QX\\FILES.QX"), areas) << job.front();
      ASSERT_TRUE(bbs->exists("C:\\QX\\FDB\\HDR\\FDB1.HDR")) << job.front();
      ASSERT_FALSE(bbs->exists("C:\\QX\\Files.MVJ")) << job.front();
    }
  }
  // Some paths were good ones, and files moved along them.
  EXPECT_GT(moved, 0);
}

}  // namespace
}  // namespace qx::tovask::testing
