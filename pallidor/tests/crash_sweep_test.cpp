// A crash at every file operation of a run that deletes an area and saves a real
// reordering, and of a run that deletes an area and answers N. The crashed run
// is a forked child whose file system ends the process at operation N; then
// pallidor starts again in this process, finishes what the journal says, and the
// tree is checked: every area's record and its three database files together
// under one number, FILES.QX complete in the old or the new order, no file lost,
// no working file left.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>

#include "pallidor/pallidor.h"
#include "pallidor/tests/pallidor_bbs.h"

namespace qx::pallidor::testing {
namespace {

const std::vector<std::string> OLD_ORDER = {"Area 1", "Area 2", "Area 3",
                                            "Area 4", "Area 5", "Area 6"};

struct Scenario {
  const char* name;
  std::vector<ScriptItem> keys;
  std::vector<std::string> new_order;  // empty: the run does not save
};

// Delete area 3, cut area 6 (then at 5) and paste it at 2, save.
Scenario delete_and_reorder() {
  return {"delete and reorder",
          {Key::Home, Key::Down, Key::Down, Key::Del, 'y', Key::Down, Key::Down, Key::Left, Key::Up,
           Key::Up, Key::Up, Key::Right, Key::Esc, 'y'},
          {"Area 1", "Area 6", "Area 2", "Area 4", "Area 5"}};
}

Scenario delete_and_leave() {
  return {"delete and leave", {Key::Home, Key::Down, Key::Down, Key::Del, 'y', Key::Esc, 'n'}, {}};
}

void add_keys(ScriptedConsole& console, const std::vector<ScriptItem>& keys) {
  for (const ScriptItem& item : keys) console.add({item});
}

// Runs the scenario in a child whose file system crashes at operation `crash_at`
// (0: never); returns the child's exit status.
int run_in_child(const PallidorBbs& bbs, const Scenario& scenario, uint64_t crash_at) {
  const pid_t child = fork();
  if (child == 0) {
    FaultPlan plan;
    if (crash_at > 0) plan = {FaultPlan::Mode::crash, crash_at, 0, {}};
    FileSystem files(bbs.bbs.files.drives(), bbs.bbs.files.current_directory(), plan);
    Process process{{}, {{"QX", "C:\\QX"}}, files};
    ScriptedConsole console;
    add_keys(console, scenario.keys);
    int code = 1;
    try {
      code = run_pallidor(console, process);
    } catch (...) {
      code = 2;
    }
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Operations of the whole scenario, counted in a run without faults.
uint64_t count_operations(const Scenario& scenario) {
  PallidorBbs bbs;
  bbs.write_areas(OLD_ORDER);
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

void check_tree(const PallidorBbs& bbs, const Scenario& scenario, uint64_t crash_at) {
  SCOPED_TRACE(std::string(scenario.name) + ", crash at operation " + std::to_string(crash_at));
  ASSERT_FALSE(bbs.exists("Files.JNL"));
  ASSERT_FALSE(bbs.exists("Files.NEW"));
  const auto names = bbs.area_names();
  const bool saved = !scenario.new_order.empty() && names == scenario.new_order;
  ASSERT_TRUE(saved || names == OLD_ORDER) << "FILES.QX in neither order";

  // What each directory must hold: the areas under their numbers, and after a
  // save the deleted area's files under .DEL.
  std::map<std::string, std::string> expected;
  for (size_t i = 0; i < names.size(); ++i) {
    expected["FDB" + std::to_string(i + 1)] = names[i];
  }
  if (saved) expected["FDB3.DEL"] = "Area 3";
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

// The sweep is about a process that ends at any point, not about power cuts, so
// its trees may live in memory where the save's flushes cost nothing; the
// journal's flushes would otherwise make the sweep wait on the disk each time.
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

// The crash points are dealt out to a few shards, each a test of its own, so
// that ctest can run them side by side.
constexpr uint64_t SHARDS = 4;

void sweep(const Scenario& scenario, uint64_t shard) {
  const MemoryTempDirectory memory;
  const uint64_t count = count_operations(scenario);
  ASSERT_GT(count, 20u);
  uint64_t tried = 0;
  for (uint64_t n = 1 + shard; n <= count; n += SHARDS) {
    ++tried;
    PallidorBbs bbs;
    bbs.write_areas(OLD_ORDER);
    ASSERT_EQ(run_in_child(bbs, scenario, n), FAULT_CRASH_EXIT_CODE) << "operation " << n;
    const bool journal_left = bbs.exists("Files.JNL");
    ScriptedConsole console;
    if (journal_left) console.add({Key::Space});
    console.add({Key::Esc, 'n'});
    ASSERT_EQ(bbs.run(console), 0) << "operation " << n;
    if (journal_left) {
      EXPECT_NE(console.screen_at_key(0).find("Did Not End Normally"), std::nullopt)
          << console.screen_at_key(0).dump();
    }
    check_tree(bbs, scenario, n);
    if (::testing::Test::HasFailure()) return;
  }
  std::printf("%s: %llu of %llu crash points tried in this shard\n", scenario.name,
              static_cast<unsigned long long>(tried), static_cast<unsigned long long>(count));
}

class CrashSweepShard : public ::testing::TestWithParam<uint64_t> {};

TEST_P(CrashSweepShard, DeleteAndReorderThenSave) {
  sweep(delete_and_reorder(), GetParam());
}

TEST_P(CrashSweepShard, DeleteThenLeaveWithoutSaving) {
  sweep(delete_and_leave(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shards, CrashSweepShard, ::testing::Range<uint64_t>(0, SHARDS));

// Without a crash the scenario ends as planned, in the child as in the parent.
TEST(CrashSweep, ScenarioWithoutCrashSaves) {
  const Scenario scenario = delete_and_reorder();
  PallidorBbs bbs;
  bbs.write_areas(OLD_ORDER);
  ASSERT_EQ(run_in_child(bbs, scenario, 0), 0);
  EXPECT_EQ(bbs.area_names(), scenario.new_order);
  check_tree(bbs, scenario, 0);
}

}  // namespace
}  // namespace qx::pallidor::testing
