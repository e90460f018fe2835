// A save while the BBS edits FILES.QX: an edit made after the save read the
// record is carried to the area's new place, and a change in the number of
// records undoes the save. First each at one exact moment, then beside a node
// whose sysop edits areas in place all through the save.
#include <gtest/gtest.h>

#include <functional>

#include "pallidor/tests/pallidor_bbs.h"
#include "tests/support/online_node.h"

namespace qx::pallidor::testing {
namespace {

using qx::testing::AreaListEditor;
using qx::testing::Bytes;
using qx::testing::NodePace;

using Moment = std::function<bool(const Screen& screen)>;

Moment when_shown(std::string text) {
  return
      [text](const Screen& screen) { return screen_text(screen).find(text) != std::string::npos; };
}

// The rewriting pass's counter (row 4) at `position`: the records before it
// are read and written.
Moment when_rewriting(int position) {
  return [position](const Screen& screen) {
    return screen.row_text_trimmed(3).starts_with("\xFE Rewriting") &&
           screen.row_text_trimmed(4) == std::to_string(position);
  };
}

// Makes the BBS's edit once, at the first moment the screen shows.
class EditAtMoment : public ScriptedConsole {
 public:
  EditAtMoment(Moment moment, std::function<void()> edit)
      : moment_(std::move(moment)), edit_(std::move(edit)) {}
  bool edited() const { return edited_; }

 protected:
  void after_write() override {
    if (edited_ || !moment_(screen())) return;
    edited_ = true;
    edit_();
  }

 private:
  Moment moment_;
  std::function<void()> edit_;
  bool edited_ = false;
};

// Area 6 cut and pasted at 2.
std::vector<std::vector<ScriptItem>> six_to_two() {
  return {bar_to(6), {Key::Left}, bar_to(2), {Key::Right, Key::Esc, 'y'}};
}

class SaveBesideEdits : public ::testing::Test {
 protected:
  void SetUp() override {
    bbs.write_areas(numbered_names(6));
    bbs.bbs.write("Files.Old", qx::testing::to_bytes("an older list"));
  }
  int run(EditAtMoment& console, const std::vector<std::vector<ScriptItem>>& keys) {
    for (const auto& part : keys) console.add(part);
    const int exit_code = bbs.run(console);
    EXPECT_TRUE(console.edited()) << screen_text(console.screen());
    return exit_code;
  }

  PallidorBbs bbs;
};

TEST_F(SaveBesideEdits, AnEditAfterTheSaveReadTheRecordGoesToTheAreasNewPlace) {
  // Area 6's record went to position 2 before the counter shows 4.
  EditAtMoment console(when_rewriting(4), [&] {
    std::vector<AreaRecord> areas = bbs.bbs.read_areas();
    areas[5].set_kill_days_by_age(77);  // in place, as a node's sysop edits
    bbs.bbs.write_areas(areas);
  });
  ASSERT_EQ(run(console, six_to_two()), 0);
  EXPECT_EQ(bbs.area_names(),
            (std::vector<std::string>{"Area 1", "Area 6", "Area 2", "Area 3", "Area 4", "Area 5"}));
  EXPECT_EQ(bbs.bbs.read_areas()[1].kill_days_by_age(), 77);
}

struct CountChange {
  const char* name;
  Moment moment;
};

void PrintTo(const CountChange& change, std::ostream* out) {
  *out << change.name;
}

class AnAreaAddedDuringTheSave : public SaveBesideEdits,
                                 public ::testing::WithParamInterface<CountChange> {};

TEST_P(AnAreaAddedDuringTheSave, UndoesItAndSaysSo) {
  const Bytes old_list = bbs.bbs.read("Files.QX");
  AreaRecord added;
  added.set_name("Added By The BBS");
  EditAtMoment console(GetParam().moment, [&] {
    std::vector<AreaRecord> areas = bbs.bbs.read_areas();
    areas.push_back(added);
    bbs.bbs.write_areas(areas);
  });
  // Area 3 deleted, then area 6 (then at 5) moved to 2.
  ASSERT_EQ(run(console, {bar_to(3),
                          {Key::Del, 'y'},
                          bar_to(5),
                          {Key::Left},
                          bar_to(2),
                          {Key::Right, Key::Esc, 'y'}}),
            0);
  Bytes expected = old_list;
  expected.insert(expected.end(), added.bytes.begin(), added.bytes.end());
  EXPECT_EQ(bbs.bbs.read("Files.QX"), expected);
  EXPECT_EQ(bbs.bbs.read("Files.Old"), qx::testing::to_bytes("an older list"));
  for (int n = 1; n <= 6; ++n) {
    for (DatabaseKind kind : ALL_KINDS) {
      EXPECT_EQ(bbs.database_text(kind, n),
                PallidorBbs::owner_text(kind, "Area " + std::to_string(n)))
          << n;
      EXPECT_EQ(bbs.database_text(kind, n, ".TMP"), "(none)") << n;
      EXPECT_EQ(bbs.database_text(kind, n, ".DEL"), "(none)") << n;
    }
  }
  EXPECT_FALSE(bbs.exists("Files.NEW"));
  EXPECT_FALSE(bbs.exists("Files.JNL"));
  EXPECT_NE(console.screen().find("Nothing Was Saved"), std::nullopt)
      << screen_text(console.screen());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, AnAreaAddedDuringTheSave,
    ::testing::Values(CountChange{"BeforeAnyRename", when_shown("Please Wait...")},
                      CountChange{"WhileTheNewListIsWritten", when_rewriting(4)}),
    [](const ::testing::TestParamInfo<CountChange>& param) {
      return std::string(param.param.name);
    });

// Beside a node's sysop editing areas in place all through the save.
constexpr int AREAS = 300;

struct OnlineCase {
  const char* name;
  bool reorder;  // the last area pasted at 2; else only a trailing unused area dropped
  NodePace pace;
};

void PrintTo(const OnlineCase& online_case, std::ostream* out) {
  *out << online_case.name;
}

class OnlineSave : public ::testing::TestWithParam<OnlineCase> {};

TEST_P(OnlineSave, EveryEditOfTheNodeIsInTheSavedList) {
  PallidorBbs bbs;
  std::vector<std::string> names = numbered_names(AREAS);
  std::vector<std::string> saved = names;
  names.push_back("");
  bbs.write_areas(names);
  PacedConsole console;
  if (GetParam().reorder) {
    console.add(bar_to(AREAS));
    console.add({Key::Left});
    console.add(bar_to(2));
    console.add({Key::Right});
    saved.insert(saved.begin() + 1, saved.back());
    saved.pop_back();
  }
  console.add({Key::Esc, 'y'});

  const std::string list = bbs.bbs.host("Files.QX");
  AreaListEditor editor(list, GetParam().pace, AreaListEditor::Way::in_place);
  ASSERT_TRUE(editor.wait_for_changes(1));
  const int edits_before = editor.changes();
  ASSERT_EQ(bbs.run(console), 0);
  const int edits_during = editor.changes() - edits_before;
  editor.stop();

  EXPECT_EQ(bbs.area_names(), saved);
  EXPECT_EQ(area_edit_problems(editor, list), std::vector<std::string>{});
  EXPECT_GE(edits_during, 3) << "the node was not at work during the save";
  EXPECT_FALSE(bbs.exists("Files.NEW"));
  EXPECT_FALSE(bbs.exists("Files.JNL"));
}

INSTANTIATE_TEST_SUITE_P(Node, OnlineSave,
                         ::testing::Values(OnlineCase{"ReorderSlow", true, NodePace::slow()},
                                           OnlineCase{"ReorderBusy", true, NodePace::busy()},
                                           OnlineCase{"NoReorderSlow", false, NodePace::slow()},
                                           OnlineCase{"NoReorderBusy", false, NodePace::busy()}),
                         [](const ::testing::TestParamInfo<OnlineCase>& param) {
                           return std::string(param.param.name);
                         });

}  // namespace
}  // namespace qx::pallidor::testing
