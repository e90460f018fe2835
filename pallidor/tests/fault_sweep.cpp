// The scenarios, the child run, the restart and the check of the sweeps.
#include "pallidor/tests/fault_sweep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "pallidor/pallidor.h"
#include "platform/files/run_time_error.h"
#include "tests/support/child_run.h"

namespace qx::pallidor::testing {
namespace {

void add_keys(ScriptedConsole& console, const std::vector<ScriptItem>& keys) {
  for (const ScriptItem& item : keys) console.add({item});
}

// Operations of the whole scenario, counted in a run without faults.
uint64_t count_operations(const Scenario& scenario) {
  PallidorBbs bbs;
  bbs.write_areas(old_order());
  FileSystem files(bbs.bbs.files.drives(), bbs.bbs.files.current_directory());
  Process process{{}, {{"QX", "C:\\QX"}}, files};
  ScriptedConsole console;
  add_keys(console, scenario.keys);
  EXPECT_EQ(run_pallidor(console, process), 0);
  return files.operation_count();
}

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

// The sweeps are about a process that ends at any point; the power cut is
// simulated, so their trees may live in memory where the save's flushes cost
// nothing; the journal's flushes would otherwise make a sweep wait on the disk
// each time.
class MemoryTempDirectory {
 public:
  MemoryTempDirectory() {
    const char* old = std::getenv("TMPDIR");
    if (old != nullptr) old_ = old;
    if (access("/dev/shm", W_OK | X_OK) == 0) setenv("TMPDIR", "/dev/shm", 1);
  }
  ~MemoryTempDirectory() {
    if (old_)
      setenv("TMPDIR", old_->c_str(), 1);
    else
      unsetenv("TMPDIR");
  }

 private:
  std::optional<std::string> old_;
};

}  // namespace

const std::vector<std::string>& old_order() {
  static const std::vector<std::string> names = numbered_names(6);
  return names;
}

Scenario delete_and_reorder() {
  return {"delete and reorder",
          {Key::Home, Key::Down, Key::Down, Key::Del, 'y', Key::Down, Key::Down, Key::Left, Key::Up,
           Key::Up, Key::Up, Key::Right, Key::Esc, 'y'},
          {"Area 1", "Area 6", "Area 2", "Area 4", "Area 5"},
          {"Area 1", "Area 5", "Area 2", "Area 3", "Area 4", "Area 6"}};
}

Scenario delete_and_leave() {
  return {
      "delete and leave", {Key::Home, Key::Down, Key::Down, Key::Del, 'y', Key::Esc, 'n'}, {}, {}};
}

int run_in_child(const PallidorBbs& bbs, const Scenario& scenario, const FaultPlan& faults) {
  return qx::testing::exit_code_in_child(
      [&] {
        FileSystem files(bbs.bbs.files.drives(), bbs.bbs.files.current_directory(), faults);
        Process process{{}, {{"QX", "C:\\QX"}}, files};
        ScriptedConsole console;
        add_keys(console, scenario.keys);
        try {
          return run_pallidor(console, process);
        } catch (const RunTimeError& error) {
          return static_cast<int>(error.code);
        }
      },
      1);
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
  for (size_t i = 0; i < names.size(); ++i) {
    expected["FDB" + std::to_string(i + 1)] = names[i];
  }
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
    EXPECT_EQ(found.at(kind), wanted) << kind_text(kind);
  }
}

namespace {

// A normal start after the faulted run, which finishes what the journal says,
// and the check.
void restart_and_check(PallidorBbs& bbs, const Scenario& scenario, const std::string& point) {
  const bool journal_left = bbs.exists("Files.JNL");
  ScriptedConsole console;
  if (journal_left) console.add({Key::Space});
  console.add({Key::Esc, 'n'});
  ASSERT_EQ(bbs.run(console), 0) << point;
  if (journal_left) {
    EXPECT_NE(console.screen_at_key(0).find("Did Not End Normally"), std::nullopt)
        << console.screen_at_key(0).dump();
  }
  check_tree(bbs, scenario, point);
}

// A start that finds a journal, reads its report and leaves without saving.
Scenario recovering_start() {
  return {"recovering start", {Key::Space, Key::Esc, 'n'}, {}, {}};
}

// A fresh tree in which the scenario crashed at operation `at`; false when the
// crash left no journal.
bool crash_leaving_journal(PallidorBbs& bbs, const Scenario& scenario, uint64_t at) {
  bbs.write_areas(old_order());
  const int exit_code = run_in_child(bbs, scenario, {FaultPlan::Mode::crash, at, 0, {}});
  EXPECT_EQ(exit_code, FAULT_CRASH_EXIT_CODE) << "crash at operation " << at;
  return bbs.exists("Files.JNL");
}

// Operations of the start that finishes the journal a crash at `at` left; 0
// when it left none.
uint64_t recovery_operations(const Scenario& scenario, uint64_t at) {
  PallidorBbs bbs;
  if (!crash_leaving_journal(bbs, scenario, at)) return 0;
  FileSystem files(bbs.bbs.files.drives(), bbs.bbs.files.current_directory());
  Process process{{}, {{"QX", "C:\\QX"}}, files};
  ScriptedConsole console;
  add_keys(console, recovering_start().keys);
  EXPECT_EQ(run_pallidor(console, process), 0) << "crash at operation " << at;
  return files.operation_count();
}

}  // namespace

void sweep(const Scenario& scenario, uint64_t shard, const std::function<FaultPlan(uint64_t)>& plan,
           const std::function<bool(int)>& exit_ok) {
  const MemoryTempDirectory memory;
  const uint64_t count = count_operations(scenario);
  ASSERT_GT(count, 20u);
  uint64_t tried = 0;
  for (uint64_t n = 1 + shard; n <= count; n += SWEEP_SHARDS) {
    ++tried;
    const std::string point = "fault at operation " + std::to_string(n);
    PallidorBbs bbs;
    bbs.write_areas(old_order());
    const int exit_code = run_in_child(bbs, scenario, plan(n));
    ASSERT_TRUE(exit_ok(exit_code)) << point << ": exit code " << exit_code;
    restart_and_check(bbs, scenario, point);
    if (::testing::Test::HasFailure()) return;
  }
  std::printf("%s: %llu of %llu fault points tried in this shard\n", scenario.name,
              static_cast<unsigned long long>(tried), static_cast<unsigned long long>(count));
}

void sweep_recovery(const Scenario& scenario, uint64_t shard,
                    const std::function<FaultPlan(uint64_t)>& plan,
                    const std::function<bool(int)>& exit_ok) {
  const MemoryTempDirectory memory;
  const uint64_t count = count_operations(scenario);
  uint64_t journals = 0;
  for (uint64_t at = 1 + shard; at <= count; at += RECOVERY_STRIDE) {
    const uint64_t steps = recovery_operations(scenario, at);
    if (steps != 0) ++journals;
    for (uint64_t n = 1; n <= steps; ++n) {
      const std::string point = "crash at operation " + std::to_string(at) +
                                ", then a fault at operation " + std::to_string(n) +
                                " of the start that finishes the journal";
      PallidorBbs bbs;
      ASSERT_TRUE(crash_leaving_journal(bbs, scenario, at)) << point;
      const int exit_code = run_in_child(bbs, recovering_start(), plan(n));
      ASSERT_TRUE(exit_ok(exit_code)) << point << ": exit code " << exit_code;
      restart_and_check(bbs, scenario, point);
      if (::testing::Test::HasFailure()) return;
    }
  }
  EXPECT_GT(journals, 0u);
}

}  // namespace qx::pallidor::testing
