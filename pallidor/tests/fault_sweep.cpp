// The scenarios, the job of the sweeps, the start after it and the check.
#include "pallidor/tests/fault_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "pallidor/pallidor.h"
#include "platform/files/run_time_error.h"

namespace qx::pallidor::testing {
namespace {

// Every file of the three database directories: kind -> (upper-cased name -> text).
std::map<DatabaseKind, std::map<std::string, std::string>> database_directories(
    const PallidorBbs& bbs) {
  std::map<DatabaseKind, std::map<std::string, std::string>> found;
  for (DatabaseKind kind : ALL_KINDS) {
    const std::string directory =
        bbs.bbs.host(BbsFixture::FILE_BASE_PATH + std::string(kind_text(kind)));
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
      const auto bytes = qx::testing::read_file(entry.path());
      found[kind][entry.path().filename().string()] = std::string(bytes.begin(), bytes.end());
    }
  }
  return found;
}

// A start that finds a journal, reads its report and leaves without saving.
const std::vector<ScriptItem> RECOVERING_START = {Key::Space, Key::Esc, 'n'};

}  // namespace

const std::vector<std::string>& old_order() {
  static const std::vector<std::string> names = numbered_names(6);
  return names;
}

// The same keys give two results. Deleting position 3 leaves 1, 2, 4, 5, 6, so the cut at position
// 5 takes Area 6 and the paste at 2 gives new_order. If a fault makes the program refuse the
// deletion, position 5 is Area 5 instead, which gives refused_order.
Scenario delete_and_reorder() {
  return {"delete and reorder",
          {Key::Home, Key::Down, Key::Down, Key::Del, 'y', Key::Down, Key::Down, Key::Left, Key::Up,
           Key::Up, Key::Up, Key::Right, Key::Esc, 'y'},
          {"Area 1", "Area 6", "Area 2", "Area 4", "Area 5"},
          {"Area 1", "Area 5", "Area 2", "Area 3", "Area 4", "Area 6"}};
}

// An empty new_order means that nothing may be saved: the checks then accept old_order alone.
Scenario delete_and_leave() {
  return {
      "delete and leave", {Key::Home, Key::Down, Key::Down, Key::Del, 'y', Key::Esc, 'n'}, {}, {}};
}

// keys_ is copied from scenario_ because the parameter has already been moved from, so scenario_
// must stay declared before keys_. A crash_first_at of 0 means no crash before the swept run.
PallidorSweep::PallidorSweep(Scenario scenario, uint64_t crash_first_at)
    : scenario_(std::move(scenario)), crash_first_at_(crash_first_at), keys_(scenario_.keys) {}

void PallidorSweep::prepare() {
  // The old fixture goes before the new one is built, so two never exist at once.
  bbs_.reset();
  bbs_ = std::make_unique<PallidorBbs>();
  bbs_->write_areas(old_order());
  if (crash_first_at_ == 0) return;
  // An earlier prepare left the recovery keys here; the crashing run needs the scenario's own.
  keys_ = scenario_.keys;
  EXPECT_EQ(qx::testing::run_in_child(*this, {FaultPlan::Mode::crash, crash_first_at_, 0, {}}),
            FAULT_CRASH_EXIT_CODE)
      << "crash at operation " << crash_first_at_;
  // From here the swept run is the start that meets the journal, not the save.
  keys_ = RECOVERING_START;
}

int PallidorSweep::run(const FaultPlan& plan) {
  FileSystem files(bbs_->bbs.files.drives(), bbs_->bbs.files.current_directory(), plan);
  Process process{{}, {{"QX", "C:\\QX"}}, files};
  ScriptedConsole console;
  console.add(keys_);
  int exit_code = 0;
  try {
    exit_code = run_pallidor(console, process);
  } catch (const RunTimeError& error) {
    exit_code = error.code;
  }
  // Taken after the try block, so a run stopped by a run-time error leaves its count too.
  operations_ = files.operation_count();
  return exit_code;
}

void PallidorSweep::check_faulted_run(const qx::testing::SweptFault& fault, int exit_code,
                                      const std::string& point) {
  ASSERT_TRUE(exit_code == 0 || exit_code == fault.code) << point << ": exit code " << exit_code;
}

// Looks at FILES.QX before any start can repair it: even then it must hold whole records in one
// complete order, never a mixture.
void PallidorSweep::check_before_restart(const std::string& point) {
  ASSERT_TRUE(bbs_->exists("Files.QX")) << point;
  EXPECT_EQ(bbs_->bbs.read("Files.QX").size() % AREA_RECORD_SIZE, 0u) << point;
  const auto names = bbs_->area_names();
  EXPECT_TRUE(names == old_order() ||
              (!scenario_.new_order.empty() &&
               (names == scenario_.new_order || names == scenario_.refused_order)))
      << point << ": FILES.QX in none of the orders";
}

void PallidorSweep::start_again_and_check(const std::string& point) {
  // Asked before the start, which removes the journal; the report takes one more key, the Space.
  const bool journal_left = bbs_->exists("Files.JNL");
  ScriptedConsole console;
  if (journal_left) console.add({Key::Space});
  console.add({Key::Esc, 'n'});
  ASSERT_EQ(bbs_->run(console), 0) << point;
  if (journal_left) {
    EXPECT_NE(console.screen_at_key(0).find("Did Not End Normally"), std::nullopt)
        << console.screen_at_key(0).dump();
  }
  check_tree(*bbs_, scenario_, point);
}

void check_tree(const PallidorBbs& bbs, const Scenario& scenario, const std::string& point) {
  SCOPED_TRACE(std::string(scenario.name) + ", " + point);
  ASSERT_FALSE(bbs.exists("Files.JNL"));
  ASSERT_FALSE(bbs.exists("Files.JNT"));
  ASSERT_FALSE(bbs.exists("Files.NEW"));
  const auto names = bbs.area_names();
  const bool saved = !scenario.new_order.empty() &&
                     (names == scenario.new_order || names == scenario.refused_order);
  ASSERT_TRUE(saved || names == old_order()) << "FILES.QX in none of the orders";

  // What each directory must hold: the areas under their numbers, and after a
  // save a deleted area's files under .DEL.
  std::map<std::string, std::string> expected;
  // With new_order, FDB2 must hold the text of Area 6, and no FDB6 is expected since only five
  // areas remain.
  for (size_t i = 0; i < names.size(); ++i) {
    expected["FDB" + std::to_string(i + 1)] = names[i];
  }
  // A deleted area keeps its old number: Area 3 is expected in FDB3.DEL, beside an FDB3 that now
  // belongs to Area 2. With old_order or refused_order no area is missing, so no .DEL is expected.
  for (size_t i = 0; i < old_order().size(); ++i) {
    if (std::ranges::find(names, old_order()[i]) == names.end()) {
      expected["FDB" + std::to_string(i + 1) + ".DEL"] = old_order()[i];
    }
  }
  const auto found = database_directories(bbs);
  for (DatabaseKind kind : ALL_KINDS) {
    std::map<std::string, std::string> wanted;
    for (const auto& [stem, owner] : expected) {
      const std::string name =
          stem.find('.') == std::string::npos ? stem + "." + std::string(kind_text(kind)) : stem;
      wanted[name] = PallidorBbs::owner_text(kind, owner);
    }
    // Whole maps are compared, so a leftover or extra file fails just as a missing or swapped one
    // does.
    EXPECT_EQ(found.at(kind), wanted) << kind_text(kind);
  }
}

}  // namespace qx::pallidor::testing
