// A pass beside a node whose sysop edits FILES.QX at the same time, in place or
// by writing the list anew and renaming it in: merrith's change is in every
// tagged area afterwards, and so is the node's last edit of each area.
#include <gtest/gtest.h>

#include "merrith/tests/merrith_fixture.h"
#include "platform/files/run_time_error.h"
#include "tests/support/online_node.h"

namespace qx::merrith::testing {
namespace {

using qx::testing::AreaListEditor;
using qx::testing::NodePace;

constexpr int AREAS = 1000;
constexpr uint16_t NEW_GROUP = 4711;

struct OnlineCase {
  const char* name;
  AreaListEditor::Way way;
  NodePace pace;
};

void PrintTo(const OnlineCase& online_case, std::ostream* out) {
  *out << online_case.name;
}

class OnlinePass : public MerrithTest, public ::testing::WithParamInterface<OnlineCase> {};

TEST_P(OnlinePass, EveryChangeOfMerrithAndOfTheNodeIsKept) {
  write_busy_areas(AREAS);
  AreaListEditor editor(bbs.host("Files.QX"), GetParam().pace, GetParam().way);
  ASSERT_TRUE(editor.wait_for_changes(1));
  PacedConsole console;
  // T tags every area; A sets the group, a field the node does not edit.
  console.add(
      {Key::Home, 'T', 'C', 'A', keys(std::to_string(NEW_GROUP) + "\r"), Key::Esc, Key::Esc});
  const int edits_before = editor.changes();
  try {
    ASSERT_EQ(run(console), 0);
  } catch (const RunTimeError& error) {
    FAIL() << run_time_error_line(error);
  }
  const int edits_during = editor.changes() - edits_before;
  editor.stop();

  const std::vector<AreaRecord> written = bbs.read_areas();
  ASSERT_EQ(written.size(), static_cast<size_t>(AREAS));
  int missing = 0;
  for (const AreaRecord& area : written) missing += area.group_number() == NEW_GROUP ? 0 : 1;
  EXPECT_EQ(missing, 0) << "areas without merrith's change";
  EXPECT_EQ(area_edit_problems(editor, bbs.host("Files.QX")), std::vector<std::string>{});
  EXPECT_GE(edits_during, 3) << "the node was not at work during the pass";
}

INSTANTIATE_TEST_SUITE_P(
    Node, OnlinePass,
    ::testing::Values(OnlineCase{"ReplacedSlow", AreaListEditor::Way::replace, NodePace::slow()},
                      // An editor that writes the whole list anew with no pause at all
                      // undoes a change in the moment between its read and its rename
                      // nearly always, so whether the looks again win is the
                      // scheduler's to say; every millisecond is a thousand times
                      // a sysop's pace and still gives each look its chance.
                      OnlineCase{"ReplacedEveryMillisecond", AreaListEditor::Way::replace,
                                 NodePace{std::chrono::milliseconds{1}}},
                      OnlineCase{"InPlaceSlow", AreaListEditor::Way::in_place, NodePace::slow()},
                      OnlineCase{"InPlaceBusy", AreaListEditor::Way::in_place, NodePace::busy()}),
    [](const ::testing::TestParamInfo<OnlineCase>& param) {
      return std::string(param.param.name);
    });

}  // namespace
}  // namespace qx::merrith::testing
