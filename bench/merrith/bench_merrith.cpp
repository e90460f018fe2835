// Measures, in one run on a temporary BBS of 1000 tagged areas:
//  - one change pass (the group of every area) against a plain loop that reads
//    and writes the same 1000 records through the same file layer (ratio);
//  - the bytes the terminal backend sends for one scroll step of the tag list
//    (the whole screen is redrawn after the key) against a plain full repaint
//    of the same screen.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/support/rendering_console.h"
#include "bench/support/row.h"
#include "bench/support/timing.h"
#include "common/area_file.h"
#include "merrith/change_pass.h"
#include "merrith/load_area_rows.h"
#include "merrith/merrith.h"
#include "platform/files/run_time_error.h"
#include "tests/support/bbs_fixture.h"
#include "tests/support/scripted_console.h"

namespace {

using qx::bench::median;
using qx::bench::seconds_of;

using qx::AreaNumber;

void plain_loop(qx::FileSystem& files, uint16_t group) {
  qx::DosFile file = qx::open_area_file(files, qx::AREA_FILE_NAME);
  qx::AreaRecord record;
  for (int area = 1; area <= qx::MAX_AREAS; ++area) {
    qx::read_area_record(file, area, record);
    record.set_group_number(group);
    qx::write_area_record(file, area, record);
  }
  qx::check(file.close(), "close");
}

void measure_pass(qx::testing::BbsFixture& bbs) {
  qx::ScriptedConsole console;
  qx::merrith::MerrithState state{console, bbs.files};
  qx::merrith::load_area_rows(state);
  qx::merrith::for_each_area([&](AreaNumber area) { state.area_rows[area].tagged = true; });

  std::vector<double> pass_times, loop_times;
  const int rounds = qx::bench::rounds(15);
  for (int round = 0; round < rounds; ++round) {
    const auto group = static_cast<uint16_t>(round + 1);
    pass_times.push_back(seconds_of([&] {
      qx::merrith::change_pass(state, [group](qx::AreaRecord& record, qx::merrith::AreaTagRow&) {
        record.set_group_number(group);
      });
    }));
    loop_times.push_back(seconds_of([&] { plain_loop(bbs.files, group); }));
  }
  const double pass = median(pass_times), loop = median(loop_times);
  qx::bench::print_row(
      "merrith change pass, 1000 tagged areas (vs the same record reads and writes, file layer)",
      pass * 1e3, loop * 1e3, "-");
}

void measure_scroll(qx::testing::BbsFixture& bbs) {
  // Frames: the first paint (read of Down's 0), the read of its scan code
  // (nothing new), then the list one line further on (read of ESC).
  qx::bench::RenderingConsole console({qx::Key::Down, qx::Key::Esc});
  qx::merrith::run_merrith(console, bbs.process);
  qx::bench::print_scroll_step("tag list", console.frames.at(2));
}

}  // namespace

int main() {
  qx::testing::BbsFixture bbs;
  std::vector<qx::testing::AreaDraft> areas;
  for (int n = 1; n <= qx::MAX_AREAS; ++n) {
    areas.push_back({"Area number " + std::to_string(n),
                     "C:\\FILES\\A" + std::to_string(n),
                     static_cast<uint16_t>(n % 50),
                     {1, 2, 3},
                     0,
                     0});
  }
  bbs.write_areas(areas);
  measure_pass(bbs);
  measure_scroll(bbs);
  return 0;
}
