// Measures, in one run on a temporary BBS:
//  - loading an area whose HDR file has 65535 records (1000 used) against a
//    plain loop of system calls: open, read in blocks of 512 records, close
//    (ratio);
//  - a keyword search over 1000 files with 600-character descriptions and no
//    name match against a plain loop of system calls: open the TXT file, read
//    each of the same descriptions (pread at its offset), close (ratio);
//  - the bytes the terminal backend sends for one scroll step of the picker and
//    of the file list against a plain full repaint of the same screen.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/rendering_console.h"
#include "bench/support/require.h"
#include "bench/support/row.h"
#include "bench/support/timing.h"
#include "platform/files/run_time_error.h"
#include "tests/support/bbs_fixture.h"
#include "tests/support/scripted_console.h"
#include "tovask/screens/file_loading.h"
#include "tovask/screens/tag_search.h"
#include "tovask/screens/tovask_state.h"
#include "tovask/tovask.h"

namespace {

using qx::bench::median;
using qx::bench::seconds_of;

using qx::AreaNumber;
using qx::tovask::TovaskState;

constexpr int HDR_RECORDS = 65535;
constexpr int USED_RECORDS = 1000;
constexpr int SEARCH_FILES = 1000;

std::unique_ptr<TovaskState> state_on(qx::ScriptedConsole& console, qx::testing::BbsFixture& bbs) {
  auto state = std::make_unique<TovaskState>(console, bbs.process);
  state->bbs.db.file_base_path = qx::testing::BbsFixture::FILE_BASE_PATH;
  state->areas.area_table[1].area_name = "Bench";
  state->areas.area_table[1].area_number = AreaNumber{1};
  state->areas.area_count = 1;
  return state;
}

void measure_load(qx::testing::BbsFixture& bbs) {
  std::vector<qx::HdrRecord> hdr(HDR_RECORDS);
  for (int n = 0; n < USED_RECORDS; ++n) {
    hdr[static_cast<size_t>(n) * (HDR_RECORDS / USED_RECORDS)] = qx::testing::make_hdr(
        {.name = std::string("F").append(std::to_string(n)).append(".ZIP"), .description = ""}, 0);
  }
  bbs.write_database(1, hdr, {}, {});
  const std::string path = qx::testing::BbsFixture::FILE_BASE_PATH + "HDR\\FDB1.HDR";

  const std::string host = bbs.host(path);
  std::vector<uint8_t> block(512 * qx::HDR_RECORD_SIZE);
  qx::ScriptedConsole console;
  auto state = state_on(console, bbs);
  const qx::bench::PairedMedians times = qx::bench::paired_medians(
      qx::bench::rounds(11), [&] { qx::tovask::load_file_list(*state, AreaNumber{1}); },
      [&] {
        const int fd = open(host.c_str(), O_RDONLY);
        while (read(fd, block.data(), block.size()) > 0) {
        }
        close(fd);
      });
  if (state->list.files_loaded() != USED_RECORDS)
    std::printf("load found %d files!\n", state->list.files_loaded());
  qx::bench::print_row(
      "open an area, HDR of 65535 records, 1000 used (vs open, block reads, close)",
      times.ours * 1e3, times.baseline * 1e3, "1.5");
}

void measure_search(qx::testing::BbsFixture& bbs) {
  std::vector<qx::testing::FileDraft> files;
  for (int n = 0; n < SEARCH_FILES; ++n) {
    files.push_back({.name = std::string("F").append(std::to_string(n)).append(".ZIP"),
                     .description = std::string(600, static_cast<char>('a' + n % 26))});
  }
  const qx::testing::Database database = qx::testing::make_database(files);
  bbs.write_database(1, database);
  const std::string txt_host = bbs.host(qx::testing::BbsFixture::FILE_BASE_PATH + "TXT\\FDB1.TXT");

  qx::ScriptedConsole console;
  auto state = state_on(console, bbs);
  qx::tovask::load_file_list(*state, AreaNumber{1});
  std::vector<uint8_t> buffer(qx::DESCRIPTION_BUFFER_SIZE);
  const int rounds = qx::bench::rounds(11);
  // The keys of every search are there before the first: typing them is not
  // the search's time.
  for (int round = 0; round < rounds; ++round) {
    console.add({qx::keys("NOWHERE"), qx::Key::Enter, qx::mouse_move(40, 13)});
  }
  const qx::bench::PairedMedians times = qx::bench::paired_medians(
      rounds, [&] { qx::tovask::keyword_search(*state); },
      [&] {
        const int fd = open(txt_host.c_str(), O_RDONLY);
        for (const qx::HdrRecord& record : database.hdr) {
          if (pread(fd, buffer.data(), buffer.size(), record.description_offset()) < 0) break;
        }
        close(fd);
      });
  // Each search read its own keyword; only the mouse event behind the last
  // one, which no key press goes past, is left.
  qx::bench::require(console.items_left() == 1, "every search ran");
  qx::bench::require(state->tag_totals().tagged_count == 0, "no description holds the keyword");
  qx::bench::print_row(
      "keyword search, 1000 descriptions of 600 characters (vs open, a pread each, close)",
      times.ours * 1e3, times.baseline * 1e3, "1.5");
}

void measure_scrolls(qx::testing::BbsFixture& bbs) {
  std::vector<qx::testing::AreaDraft> areas;
  for (int n = 1; n <= 100; ++n) {
    areas.push_back({.name = "Area number " + std::to_string(n), .path = "C:\\FILES\\"});
  }
  bbs.write_areas(areas);
  std::vector<qx::testing::FileDraft> files;
  for (int n = 0; n < 30; ++n) {
    files.push_back({.name = "FILE" + std::to_string(n) + ".ZIP",
                     .description = "Description of file " + std::to_string(n)});
  }
  bbs.write_database(11, qx::testing::make_database(files));

  // Frames: the picker's first paint (the read of Down's 0), the read of its
  // scan code (nothing new), then the list one line further on; the file list's
  // frames start after the picker's Down (2 reads), Up (2) and ENTER (1).
  qx::bench::RenderingConsole picker(
      {qx::Key::Down, qx::Key::Up, qx::Key::Enter, qx::Key::Down, qx::Key::Esc, qx::Key::Esc});
  qx::tovask::run_tovask(picker, bbs.process);
  qx::bench::print_scroll_step("picker", picker.frames.at(2));
  qx::bench::print_scroll_step("file list", picker.frames.at(7));
}

}  // namespace

int main() {
  qx::testing::BbsFixture bbs;
  measure_load(bbs);
  measure_search(bbs);
  measure_scrolls(bbs);
  return 0;
}
