// What tovask's tests share: a BBS with named areas on drives C: to E:, the
// program run against a script on a state the test keeps (so the tables can be
// looked at afterwards, and a drive's free space stood in), and the keys that
// open an area's file list.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/files/run_time_error.h"
#include "tests/support/screen_colours.h"
#include "tests/support/scripted_console.h"
#include "tovask/screens/tovask_state.h"
#include "tovask/tests/bbs_names.h"

namespace qx::tovask::testing {

using qx::testing::attr;
using qx::testing::expect_colours;

// "Area <n>" on C:\FILES\A<n>\ for n = 1 to count.
std::vector<AreaDraft> numbered_areas(int count);

// Keys that, from the picker as it opens, put the bar on table row `row`.
std::vector<ScriptItem> bar_to_row(int row);

// A scripted console that also keeps the screen as it stood at each pause, so a
// message held for a second or two can be read after the run, and the cursor's
// row each time a long loop made the screen visible (its progress line).
class PausingConsole : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;
  void delay(int milliseconds) override {
    screens_at_pauses.push_back(screen());
    ScriptedConsole::delay(milliseconds);
  }
  void present() override {
    rows_presented.push_back(screen().row_text_trimmed(screen().cursor.row));
  }
  std::vector<Screen> screens_at_pauses;
  std::vector<std::string> rows_presented;
};

class TovaskTest : public ::testing::Test {
 protected:
  // Runs the program with these arguments; its exit code. A RunTimeError or
  // Halt passes through to the test.
  int run(ScriptedConsole& console, std::vector<std::string> arguments = {});
  // Runs the program where it must end in a run-time stop: the stop, or
  // code 0 and a test failure when it ended without one.
  RunTimeError run_to_stop(ScriptedConsole& console, std::vector<std::string> arguments = {});
  // FILES.QX of numbered_areas(count), then `partial` bytes of a record cut short.
  void write_areas_cut_short(int count, size_t partial);
  // The screen when the last script item (usually the final ESC) was taken.
  static const Screen& last_screen(const ScriptedConsole& console);

  // Files of area 1 ("Area 1" on C:) with their database.
  void write_area_one_files(const std::vector<FileDraft>& files);
  // From the picker: the bar put on area 1 and its list opened, then
  // `list_keys`, then ESC twice (list, picker); the run must end with 0.
  void run_area_one_list(ScriptedConsole& console, const std::vector<ScriptItem>& list_keys);

  BbsFixture bbs;
  // Free bytes per drive letter when set; a drive not in the map is missing.
  std::optional<std::map<char, int64_t>> free_space;
  std::unique_ptr<TovaskState> state;  // the last run's
};

// A pause in the typing: a search that looks for a waiting ESC between files
// finds none here (the keys behind it are typed after the search).
inline const ScriptItem NO_KEY_WAITING = mouse_move(40, 13);

}  // namespace qx::tovask::testing
