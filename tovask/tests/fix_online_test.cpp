// /FIX --yes while the BBS is online: a node uploads into the area being
// repaired (its file first, then description, HDR and IDX record) and raises
// download counts, without a lock. The repairs are exactly the planted damage,
// and the node's work is all there afterwards: every upload once, with its IDX
// record and description and no M flag, and every last download count.
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "tests/support/online_node.h"
#include "tovask/tests/check_fixture.h"
#include "tovask/tests/script_run.h"

namespace qx::tovask::testing {
namespace {

using qx::testing::NodePace;
using qx::testing::OnlineNode;

constexpr int AREA_FILES = 2000;
// Files of area 1 taken from its directory: their records are to get M.
constexpr int MISSING_EVERY = 400;

std::string file_name(size_t number) {
  return std::string("F").append(std::to_string(number)).append(".ZIP");
}

class FixBesideANode : public CheckTest, public ::testing::WithParamInterface<const char*> {
 protected:
  FixBesideANode() {
    std::vector<FileDraft> drafts;
    for (int i = 1; i <= AREA_FILES; ++i) {
      drafts.push_back({file_name(static_cast<size_t>(i)), std::string("file ").append(std::to_string(i)), 100 + i});
    }
    for (const FileDraft& file : UTIL_FILES) bbs.remove("C:\\FILES\\UTIL\\" + file.name);
    bbs.write_database(1, qx::testing::make_database(drafts));
    bbs.write_area_files("C:\\FILES\\UTIL\\", drafts);
    for (int i = MISSING_EVERY; i <= AREA_FILES; i += MISSING_EVERY) {
      missing.insert(static_cast<size_t>(i));
      bbs.remove(std::string("C:\\FILES\\UTIL\\").append(file_name(static_cast<size_t>(i))));
    }
  }
  NodePace pace() const { return std::string(GetParam()) == "busy" ? NodePace::busy() : NodePace::slow(); }

  std::set<size_t> missing;  // record numbers
};

TEST_P(FixBesideANode, MarksWhatIsMissingAndLosesNothingOfTheNodesWork) {
  const std::set<std::string> missing_names = [&] {
    std::set<std::string> names;
    for (size_t r : missing) names.insert(file_name(r));
    return names;
  }();
  // The node leaves the records to be marked alone: it writes a record back
  // whole, flags and all, and would take a mark away again.
  OnlineNode node(qx::testing::node_area(bbs, 1), pace(),
                  {.downloads_of = [&](std::string_view name) { return !missing_names.contains(std::string(name)); },
                   .files_in = bbs.host("C:\\FILES\\UTIL")});
  ASSERT_TRUE(node.wait_for_changes(3));
  const ScriptRun run = run_script(bbs.process, {"/FIX", "--yes"});
  node.stop();

  std::ostringstream expected;
  expected << "Plan, " << missing.size() << " repairs:\n";
  size_t line = 0;
  for (size_t r : missing) {
    expected << "  " << ++line << ". Area 1  C:\\FILES\\UTIL\\F" << r << ".ZIP  record " << r
             << ": not in the area's directory: mark the record M\n";
  }
  for (size_t done = 1; done <= missing.size(); ++done) expected << "done " << done << '\n';
  expected << missing.size() << " repairs made, 0 failed, 0 problems left to the sysop\n";
  EXPECT_EQ(run.out, expected.str()) << run.err;
  EXPECT_EQ(run.exit_code, 0);

  EXPECT_FALSE(node.uploads().empty());
  EXPECT_EQ(qx::testing::node_work_problems(node, {qx::testing::node_area(bbs, 1)}), std::vector<std::string>{});
  const std::vector<HdrRecord> hdr = bbs.read_hdr(1);
  ASSERT_GE(hdr.size(), static_cast<size_t>(AREA_FILES));
  for (size_t r = 1; r <= static_cast<size_t>(AREA_FILES); ++r) {
    EXPECT_EQ((hdr[r - 1].flags() & FILE_MISSING) != 0, missing.contains(r)) << "record " << r;
  }
}

INSTANTIATE_TEST_SUITE_P(Paces, FixBesideANode, ::testing::Values("slow", "busy"));

}  // namespace
}  // namespace qx::tovask::testing
