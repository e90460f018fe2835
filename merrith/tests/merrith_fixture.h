// What merrith's tests share: a BBS with a few areas whose every byte is set (so
// a pass that touches a wrong byte is seen), the program run against a script,
// and readers for the tag list's bar line.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/area_record.h"
#include "tests/support/bbs_fixture.h"
#include "tests/support/scripted_console.h"

namespace qx::merrith::testing {

using qx::testing::BbsFixture;
using qx::testing::Bytes;

// Area n's record: every byte a value that differs from byte to byte and from
// area to area, then the name and a path on `drive`; the switch bytes are 0x55
// in odd areas and 0xAA in even ones.
AreaRecord busy_area(int area, std::string_view name, char drive = 'C');

// Busy areas 1 to count named "Area <n>", those in `unused` without a name.
std::vector<AreaRecord> busy_areas(int count, const std::vector<int>& unused = {});

// The bytes of FILES.QX for these records and a partial tail.
Bytes area_file_bytes(const std::vector<AreaRecord>& areas, const Bytes& tail = {});

// A scripted console that also keeps what was shown between key reads: the
// cells of row 24 written in its first cell's colour, blanks included, then
// "@" and that attribute, whenever the program makes the screen visible during
// work; and the whole screen at each pause.
class WatchingConsole : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;
  void present() override;
  void delay(int milliseconds) override;

  std::vector<std::string> row_24_shown;  // "text@attribute"
  std::vector<Screen> screens_at_pauses;
};

class MerrithTest : public ::testing::Test {
 protected:
  // Writes `count` busy areas named "Area <n>" (with the given unused ones).
  void write_busy_areas(int count, const std::vector<int>& unused = {});
  // Runs the program; its exit code.
  int run(ScriptedConsole& console);
  // The area number on the bar line (row 12) of a tag-list screen; 0 if none.
  static int bar_area(const Screen& screen);

  BbsFixture bbs;
  std::vector<AreaRecord> areas;  // as written by write_busy_areas
};

// Keys that, from the start of the tag list, put the bar on area 1 and tag the
// areas given (ascending), leaving the bar behind the last one.
std::vector<Key> tag_keys(const std::vector<int>& tagged);

}  // namespace qx::merrith::testing
