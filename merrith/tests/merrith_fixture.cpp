// Shared pieces of merrith's tests.
#include "merrith/tests/merrith_fixture.h"

#include <algorithm>

#include "merrith/merrith.h"

namespace qx::merrith::testing {

AreaRecord busy_area(int area, std::string_view name, char drive) {
  AreaRecord record;
  for (size_t i = 0; i < AREA_RECORD_SIZE; ++i) {
    record.bytes[i] = static_cast<uint8_t>(0x11 + i * 7 + static_cast<size_t>(area) * 29);
  }
  // Odd and even areas have opposite switches, so setting and clearing any
  // switch changes some area of a mixed selection.
  const uint8_t switches = area % 2 == 1 ? 0x55 : 0xAA;
  record.set_attributes(switches);
  record.set_attributes2(switches);
  record.set_name(name);
  record.set_file_path(std::string(1, drive) + ":\\FILES\\A" + std::to_string(area));
  return record;
}

Bytes area_file_bytes(const std::vector<AreaRecord>& areas, const Bytes& tail) {
  Bytes bytes = qx::testing::records_bytes(areas);
  bytes.insert(bytes.end(), tail.begin(), tail.end());
  return bytes;
}

void WatchingConsole::present() {
  if (screen().row_text_trimmed(24).empty()) return;
  // The cells written last run from column 1 in the first cell's colour, so the
  // blanks written behind a text are kept and the screen's own blanks are not.
  const uint8_t attribute = screen().attr(1, 24);
  int written = 1;
  while (written < SCREEN_COLUMNS && screen().attr(written + 1, 24) == attribute) ++written;
  const std::string row = screen().row_text(24).substr(0, static_cast<size_t>(written));
  row_24_shown.push_back(row + "@" + std::to_string(attribute));
}

void WatchingConsole::delay(int milliseconds) {
  screens_at_pauses.push_back(screen());
  ScriptedConsole::delay(milliseconds);
}

std::vector<AreaRecord> busy_areas(int count, const std::vector<int>& unused) {
  std::vector<AreaRecord> records;
  for (int n = 1; n <= count; ++n) {
    const bool is_unused = std::find(unused.begin(), unused.end(), n) != unused.end();
    records.push_back(busy_area(n, is_unused ? "" : "Area " + std::to_string(n)));
  }
  return records;
}

void MerrithTest::write_busy_areas(int count, const std::vector<int>& unused) {
  areas = busy_areas(count, unused);
  bbs.write_areas(areas);
}

int MerrithTest::run(ScriptedConsole& console) {
  return run_merrith(console, bbs.process);
}

int MerrithTest::bar_area(const Screen& screen) {
  const std::string line = screen.row_text(12);
  if (line[0] != '>' || line[5] != ')') return 0;
  return std::stoi(line.substr(1, 4));
}

std::vector<Key> tag_keys(const std::vector<int>& tagged) {
  std::vector<Key> keys{Key::Home};
  int bar = 1;
  for (int area : tagged) {
    for (; bar < area; ++bar) keys.push_back(Key::Down);
    keys.push_back(Key::Enter);  // tags and moves down to the next area
    ++bar;
  }
  return keys;
}

}  // namespace qx::merrith::testing
