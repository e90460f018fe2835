// A move beside a BBS that stays online: a simulated node uploads into the
// target, or into the source, and counts downloads, without locks, while
// tovask moves sixty files. Afterwards every upload is there once with its own IDX
// record and description, every last download count is kept, every moved file
// has one live record beside its own IDX record and description, nothing of
// the job is left and the next start runs.
#include <gtest/gtest.h>

#include "tests/support/online_node.h"
#include "tovask/screens/move_files.h"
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

// A move of sixty files while the node works in `node_area`, an action every
// 5 ms (far busier than a real board): its uploads land between tovask's
// appends, or in the source while the move empties it and packs it. A node
// that takes a file's size and writes there only after one of tovask's
// appends landed at that size writes over it, after the move's last look
// too: that window is the BBS's own (the README says so), and a node with no
// pause, descheduled between the two, opens it often enough to lose a record.
void move_beside_a_node(int node_area, const OnlineNode::Work& work) {
  for (const Way way : {Way::screens, Way::script}) {
    SCOPED_TRACE(way == Way::screens ? "from the screens" : "by /MOVE");
    OnlineBbs fresh;
    OnlineNode node(fresh.area(node_area), NodePace{std::chrono::milliseconds{5}}, work);
    ASSERT_TRUE(node.wait_for_changes(20));
    const int changes_before = node.changes();
    if (way == Way::screens) {
      fresh.bbs.load(UPLOADS);
      fresh.bbs.tag(names_of(fresh.files));
      fresh.bbs.leave_list();
      fresh.bbs.bar_on(DOWNLOADS);
      // The end of the move, and a key more for the pack's line when the BBS
      // kept writing to the source through all its looks (the picker passes
      // over it when the pack found a quiet moment).
      fresh.bbs.console.add({MouseEvent{}, 'x', 'x'});
      move_tagged_files(*fresh.bbs.state);
    } else {
      const ScriptRun run = run_script(*fresh.bbs.process, {"/MOVE", "1", "2", "MOVE*.ZIP"});
      const bool source_busy = run.has_line(
          "Area 1  Uploads  the BBS is writing to area 1: not packed, try again later");
      EXPECT_EQ(run.exit_code, source_busy ? 1 : 0) << run.out << run.err;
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

TEST(MoveOnline, AMoveIntoAnUploadingAreaLosesAndMixesUpNothing) {
  move_beside_a_node(DOWNLOADS, {});
}

// The moved files' records are the move's to change; the node downloads the
// others.
TEST(MoveOnline, AMoveOutOfAnUploadingAreaAndItsPackLoseAndMixUpNothing) {
  move_beside_a_node(
      UPLOADS, {.downloads_of = [](std::string_view name) { return !name.starts_with("MOVE"); }});
}

}  // namespace
}  // namespace qx::tovask::testing
