// The simulated node the online tests run beside the programs: its work is
// found where it wrote it, and a writer that publishes what it read before the
// node wrote is caught.
#include <gtest/gtest.h>

#include "tests/support/online_node.h"

namespace qx {
namespace {

using namespace testing;
using namespace std::chrono_literals;

// Builds FILE1.ZIP to FILE20.ZIP. The first test adds the literal 20 to its upload count, so the
// two numbers must change together.
Database twenty_files() {
  std::vector<FileDraft> files;
  for (int i = 1; i <= 20; ++i) {
    files.push_back({.name = "FILE" + std::to_string(i) + ".ZIP", .description = "file " + std::to_string(i)});
  }
  return make_database(files);
}

TEST(OnlineNodeTest, ItsWorkIsFoundWhenNobodyElseWrites) {
  BbsFixture bbs;
  bbs.write_database(1, twenty_files());
  OnlineNode node(node_area(bbs, 1), {50us}, {});
  ASSERT_TRUE(node.wait_for_changes(200));
  node.stop();
  EXPECT_FALSE(node.uploads().empty());
  EXPECT_FALSE(node.last_counts().empty());
  EXPECT_EQ(node_work_problems(node, {node_area(bbs, 1)}), std::vector<std::string>{});
  // Each upload adds exactly one header record to the twenty already there: 5 uploads must give
  // 25.
  EXPECT_EQ(bbs.read_hdr(1).size(), 20 + node.uploads().size());
}

TEST(OnlineNodeTest, AWriterThatPublishesWhatItReadEarlierIsCaught) {
  BbsFixture bbs;
  bbs.write_database(1, twenty_files());
  const NodeArea area = node_area(bbs, 1);
  // With uploads off, the old header written back below can undo only download counts.
  OnlineNode node(area, {50us}, {.uploads = false});
  const Bytes hdr_before = read_file(area.hdr);
  ASSERT_TRUE(node.wait_for_changes(50));
  // The node has to stop before the old header goes back, or it could write new counts over the
  // restored bytes.
  node.stop();
  write_file(area.hdr, hdr_before);
  EXPECT_FALSE(node_work_problems(node, {area}).empty()) << "download counts lost";
}

TEST(OnlineNodeTest, AnUploadBesideAnotherFilesIdxRecordIsCaught) {
  BbsFixture bbs;
  bbs.write_database(1, twenty_files());
  const NodeArea area = node_area(bbs, 1);
  // At most three uploads are allowed and three changes are awaited, so the last two index records
  // are the node's own.
  OnlineNode node(area, {50us}, {.downloads = false, .max_uploads = 3});
  ASSERT_TRUE(node.wait_for_changes(3));
  node.stop();
  Bytes idx = read_file(area.idx);
  // The last two records trade places whole, so the file keeps its size. Each now stands where the
  // other upload's record belongs, hence the two problems expected below.
  std::swap_ranges(idx.end() - 2 * IDX_RECORD_SIZE, idx.end() - IDX_RECORD_SIZE, idx.end() - IDX_RECORD_SIZE);
  write_file(area.idx, idx);
  EXPECT_EQ(node_work_problems(node, {area}).size(), 2u);
}

TEST(OnlineNodeTest, AreaEditsAreFoundAndALostOneIsCaught) {
  for (const AreaListEditor::Way way : {AreaListEditor::Way::in_place, AreaListEditor::Way::replace}) {
    BbsFixture bbs;
    bbs.write_areas({{.name = "One", .path = "C:\\ONE\\"}, {.name = "Two", .path = "C:\\TWO\\"}});
    const std::filesystem::path list = bbs.host("Files.QX");
    AreaListEditor editor(list, {50us}, way);
    ASSERT_TRUE(editor.wait_for_changes(20));
    editor.stop();
    EXPECT_EQ(area_edit_problems(editor, list), std::vector<std::string>{});
    // Resetting the value in both areas plays a writer whose list lacks the editor's work; the
    // check must notice it for either way of editing.
    std::vector<AreaRecord> areas = bbs.read_areas();
    areas[0].set_kill_days_by_age(0);
    areas[1].set_kill_days_by_age(0);
    bbs.write_areas(areas);
    EXPECT_FALSE(area_edit_problems(editor, list).empty());
  }
}

}  // namespace
}  // namespace qx
