// A move beside a BBS that stays online: a simulated node uploads into the
// target and counts downloads, without locks, while tovask moves sixty files. Afterwards every upload is there once with its own IDX
// record and description, every last download count is kept, every moved file
// has one live record beside its own IDX record and description, nothing of
// the job is left and the next start runs.
#include <gtest/gtest.h>

#include "tests/support/online_node.h"
#include "tovask/tests/move_scenarios.h"
#include "tovask/tests/script_run.h"
#include "tovask/tovask.h"

namespace qx::tovask::testing {
namespace {

using qx::testing::NodeArea;
using qx::testing::NodePace;
using qx::testing::OnlineNode;

constexpr int FILES = 60;

std::vector<FileDraft> many_files() {
  std::vector<FileDraft> files;
  for (int i = 1; i <= FILES; ++i) {
    files.push_back({.name = "MOVE" + std::to_string(i) + ".ZIP",
                     .description = "moved file number " + std::to_string(i),
                     .size = 100 + i});
  }
  return files;
}

std::vector<std::string> names_of(const std::vector<FileDraft>& files) {
  std::vector<std::string> names;
  for (const FileDraft& file : files) names.push_back(file.name);
  return names;
}

std::string description_at(const Bytes& txt, uint32_t offset) {
  std::string text;
  for (size_t i = offset; i < txt.size() && txt[i] != 0; ++i) text += static_cast<char>(txt[i]);
  return text;
}

// The move fixture with sixty files in area 1.
struct OnlineBbs {
  OnlineBbs() {
    bbs.bbs.write_database(UPLOADS, qx::testing::make_database(files));
    bbs.bbs.write_area_files("C:\\FILES\\UP\\", files);
    bbs.restart();
  }

  NodeArea area(int number) const { return qx::testing::node_area(bbs.bbs, number); }

  // Each moved file in area 2's directory, with one live record in areas 1
  // and 2 together, in area 2, beside its own IDX record and description.
  void check_moved() {
    const auto hdr = bbs.bbs.read_hdr(DOWNLOADS);
    const auto idx = bbs.bbs.read_idx(DOWNLOADS);
    const Bytes txt = bbs.bbs.read_txt(DOWNLOADS);
    EXPECT_EQ(hdr.size(), idx.size());
    for (size_t k = 0; k < files.size(); ++k) {
      SCOPED_TRACE(files[k].name);
      EXPECT_TRUE(bbs.exists("C:\\FILES\\DL\\" + files[k].name));
      std::vector<size_t> live;
      for (size_t r = 0; r < hdr.size(); ++r) {
        if (hdr[r].file_name() == files[k].name && (hdr[r].flags() & FILE_DELETED) == 0) {
          live.push_back(r);
        }
      }
      ASSERT_EQ(live.size(), 1u) << "live records in area 2";
      const size_t r = live.front();
      ASSERT_LT(r, idx.size());
      EXPECT_EQ(idx[r], before.idx[k]) << "record " << r + 1;
      EXPECT_EQ(description_at(txt, hdr[r].description_offset()), files[k].description);
      for (const HdrRecord& record : bbs.bbs.read_hdr(UPLOADS)) {
        EXPECT_FALSE(record.file_name() == files[k].name && (record.flags() & FILE_DELETED) == 0)
            << "a live record left in area 1";
      }
    }
  }

  void check_tidy_and_start() {
    for (const char* name : {"C:\\QX\\Files.MVJ", "C:\\QX\\Files.MVT", "C:\\QX\\FDB\\HDR\\FDB1.$$$",
                             "C:\\QX\\FDB\\IDX\\FDB1.$$$"}) {
      EXPECT_FALSE(bbs.exists(name)) << name;
    }
    bbs.restart();
    bbs.console.add({Key::Esc});
    EXPECT_EQ(run_tovask(bbs.console, *bbs.process), 0);
  }

  const std::vector<FileDraft> files = many_files();
  const qx::testing::Database before = qx::testing::make_database(files);
  MoveBbs bbs;
};

enum class Way { screens, script };

// The node works on the target all through the move and the pack of the
// source, an action every 2 ms (a hundred times as busy as a real board): its
// uploads land between tovask's appends.
TEST(MoveOnline, AMoveIntoAnUploadingAreaLosesAndMixesUpNothing) {
  for (const Way way : {Way::screens, Way::script}) {
    SCOPED_TRACE(way == Way::screens ? "from the screens" : "by /MOVE");
    OnlineBbs fresh;
    OnlineNode node(fresh.area(DOWNLOADS), NodePace{std::chrono::milliseconds{2}}, {});
    ASSERT_TRUE(node.wait_for_changes(20));
    const int changes_before = node.changes();
    if (way == Way::screens) {
      move_tagged(fresh.bbs, names_of(fresh.files), DOWNLOADS);
    } else {
      const ScriptRun run = run_script(*fresh.bbs.process, {"/MOVE", "1", "2", "MOVE*.ZIP"});
      EXPECT_EQ(run.exit_code, 0) << run.out << run.err;
      EXPECT_TRUE(run.has_line(std::to_string(FILES) + " files moved, 0 skipped")) << run.out;
    }
    const int changes_during = node.changes() - changes_before;
    node.stop();
    EXPECT_GT(changes_during, 0) << "the node was at work during the move";
    EXPECT_EQ(node_work_problems(node, {fresh.area(UPLOADS), fresh.area(DOWNLOADS)}),
              std::vector<std::string>{});
    fresh.check_moved();
    fresh.check_tidy_and_start();
  }
}

}  // namespace
}  // namespace qx::tovask::testing
