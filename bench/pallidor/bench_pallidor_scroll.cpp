// The bytes the terminal backend sends for one scroll step of the slot list
// (the whole screen is redrawn after the key), on a BBS of 1000 areas, against
// a plain full repaint of the same screen.
#include <string>
#include <vector>

#include "bench/support/rendering_console.h"
#include "pallidor/pallidor.h"
#include "tests/support/bbs_fixture.h"

int main() {
  qx::testing::BbsFixture bbs;
  std::vector<qx::testing::AreaDraft> areas;
  for (int n = 1; n <= qx::MAX_AREAS; ++n) {
    areas.push_back({.name = "Area number " + std::to_string(n), .path = "C:\\FILES\\"});
  }
  bbs.write_areas(areas);
  // Frames: the first paint (the read of Down's 0), the read of its scan code
  // (nothing new), then the list one line further on (the read of ESC); N
  // leaves without saving.
  qx::bench::RenderingConsole console({qx::Key::Down, qx::Key::Esc, 'n'});
  qx::pallidor::run_pallidor(console, bbs.process);
  qx::bench::print_scroll_step("slot list", console.frames.at(2));
  return 0;
}
