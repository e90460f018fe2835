// The block copy against a source and a target that another program changes
// while the copy runs: it moves only what it was asked to, or nothing.
#include "tovask/moves/copy_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "tests/support/bbs_fixture.h"
#include "tests/support/outside_sentinel.h"

namespace qx::tovask {
namespace {

using namespace testing;
namespace fs = std::filesystem;

constexpr const char* FROM = "C:\\FILES\\BIG.ZIP";
constexpr const char* TO = "E:\\OS2\\BIG.ZIP";
constexpr size_t SOURCE_SIZE = 100000;  // four blocks

struct CopyBench {
  CopyBench() {
    bbs.write(FROM, Bytes(SOURCE_SIZE, 0x5A));
    bbs.make_directory("E:\\OS2");
    chmod(bbs.host(FROM).c_str(), 0640);
  }
  // Runs the copy; `meddle` runs after the first block, as another program would.
  CopyResult copy(const std::function<void()>& meddle) {
    BbsFiles files(bbs.process);
    bool first = true;
    return copy_file(files, FROM, TO, [&](uint64_t, uint64_t) {
      if (first && meddle) meddle();
      first = false;
    });
  }
  BbsFixture bbs;
};

TEST(CopyFileTest, AWholeCopyKeepsTheSourcesPermissionsAndTime) {
  CopyBench bench;
  const fs::file_time_type time = fs::last_write_time(bench.bbs.host(FROM));
  const CopyResult result = bench.copy({});
  ASSERT_EQ(result.outcome, CopyOutcome::copied);
  EXPECT_EQ(bench.bbs.read(TO), Bytes(SOURCE_SIZE, 0x5A));
  struct stat info {};
  ASSERT_EQ(stat(bench.bbs.host(TO).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u) << "not the creation mode";
  EXPECT_EQ(std::chrono::duration_cast<std::chrono::seconds>(
                fs::last_write_time(bench.bbs.host(TO)) - time)
                    .count() /
                2,
            0);
}

// The source may grow, shrink or be swapped under its name: the copy then is
// not the file checked, so it goes and the source stays as the other left it.
TEST(CopyFileTest, ASourceChangedDuringTheCopyFailsAndNothingIsLeftInTheTarget) {
  const struct {
    const char* what;
    std::function<void(const BbsFixture&)> meddle;
  } cases[] = {
      {"grown (sparse, to 3 GB)",
       [](const BbsFixture& bbs) { fs::resize_file(bbs.host(FROM), uint64_t{3} << 30); }},
      {"grown by a record",
       [](const BbsFixture& bbs) { fs::resize_file(bbs.host(FROM), SOURCE_SIZE + 1); }},
      {"cut short", [](const BbsFixture& bbs) { fs::resize_file(bbs.host(FROM), 1000); }},
      {"swapped for another file under its name",
       [](const BbsFixture& bbs) {
         fs::rename(bbs.host(FROM), bbs.host("C:\\FILES\\AWAY.ZIP"));
         write_file(bbs.host(FROM), Bytes(SOURCE_SIZE, 0x11));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CopyBench bench;
    const CopyResult result = bench.copy([&] { c.meddle(bench.bbs); });
    EXPECT_EQ(result.outcome, CopyOutcome::failed);
    EXPECT_EQ(result.code, DOS_LOCK_VIOLATION);
    EXPECT_FALSE(fs::exists(bench.bbs.host(TO))) << "the partial copy goes";
    EXPECT_TRUE(fs::is_empty(bench.bbs.host("E:\\OS2")));
  }
}

// A copy renamed away mid-way and a link to a file outside the BBS put under
// its name: the outside file is neither written nor given the source's time,
// and the copy is not reported, so the source stays.
TEST(CopyFileTest, ATargetSwappedForALinkIsLeftAloneAndTheCopyFails) {
  CopyBench bench;
  OutsideSentinel outside(bench.bbs.tree);
  const auto before = outside.contents();
  const fs::file_time_type outside_time =
      fs::last_write_time(outside.at(OutsideSentinel::FILE_NAME));
  const CopyResult result = bench.copy([&] {
    fs::rename(bench.bbs.host(TO), bench.bbs.host("E:\\OS2\\ELSEWHERE"));
    plant_link(outside.at(OutsideSentinel::FILE_NAME), bench.bbs.host(TO));
  });
  EXPECT_EQ(result.outcome, CopyOutcome::failed);
  EXPECT_EQ(result.code, DOS_ACCESS_DENIED);
  EXPECT_EQ(outside.contents(), before);
  EXPECT_EQ(fs::last_write_time(outside.at(OutsideSentinel::FILE_NAME)), outside_time);
  EXPECT_TRUE(is_link(bench.bbs.host(TO))) << "what holds the name is not the copy's to remove";
  EXPECT_EQ(bench.bbs.read(FROM), Bytes(SOURCE_SIZE, 0x5A));
}

}  // namespace
}  // namespace qx::tovask
