// Shared pieces of tovask's tests.
#include "tovask/tests/tovask_fixture.h"

#include "tovask/tovask.h"

namespace qx::tovask::testing {

std::vector<AreaDraft> numbered_areas(int count) {
  std::vector<AreaDraft> areas;
  for (int n = 1; n <= count; ++n) {
    areas.push_back(AreaDraft{.name = "Area " + std::to_string(n),
                              .path = "C:\\FILES\\A" + std::to_string(n) + "\\"});
  }
  return areas;
}

std::vector<ScriptItem> bar_to_row(int row) {
  std::vector<ScriptItem> items{Key::Home};
  // Home puts the bar on row 1, so row 3 takes two Downs and row 1 none.
  for (int i = 1; i < row; ++i) items.emplace_back(Key::Down);
  return items;
}

RunTimeError TovaskTest::run_to_stop(ScriptedConsole& console, std::vector<std::string> arguments) {
  try {
    run(console, std::move(arguments));
  } catch (const RunTimeError& stop) {
    return stop;
  }
  // ADD_FAILURE marks the test failed without leaving the function, so a value must still be
  // returned.
  ADD_FAILURE() << "the program went on to its end";
  return RunTimeError{DOS_OK, ""};
}

void TovaskTest::write_areas_cut_short(int count, size_t partial) {
  std::vector<AreaRecord> records;
  for (const AreaDraft& draft : numbered_areas(count))
    records.push_back(qx::testing::make_area(draft));
  // The tail is `partial` bytes of 0x41 behind the whole records.
  bbs.write_areas(records, Bytes(partial, 0x41));
}

int TovaskTest::run(ScriptedConsole& console, std::vector<std::string> arguments) {
  bbs.process.arguments = std::move(arguments);
  // Replaces the state of an earlier run, so the tables a test reads afterwards are those of the
  // latest run.
  state = std::make_unique<TovaskState>(console, bbs.process);
  if (free_space) {
    std::string plan = "free:";
    for (const auto& [drive, bytes] : *free_space) {
      // "free:" is five characters long, so the comma goes in only from the second drive on: C
      // with 1000 and D with 0 give "free:C=1000,D=0".
      plan += std::string(plan.size() > 5 ? "," : "") + drive + "=" + std::to_string(bytes);
    }
    bbs.process.files.set_fault_plan(*FaultPlan::parse(plan));
  }
  return run_tovask_on(*state);
}

const Screen& TovaskTest::last_screen(const ScriptedConsole& console) {
  // Keys count from 0, hence the minus one; at least one item must have been taken.
  return console.screen_at_key(console.items_taken() - 1);
}

void TovaskTest::write_area_one_files(const std::vector<FileDraft>& files) {
  bbs.write_database(1, qx::testing::make_database(files));
}

void TovaskTest::run_area_one_list(ScriptedConsole& console,
                                   const std::vector<ScriptItem>& list_keys) {
  console.add(bar_to_row(1));
  console.add({Key::Enter});
  console.add(list_keys);
  console.add({Key::Esc, Key::Esc});
  // A failed ASSERT_EQ returns from this helper only; the calling test goes on to its own checks.
  ASSERT_EQ(run(console), 0);
}

}  // namespace qx::tovask::testing
