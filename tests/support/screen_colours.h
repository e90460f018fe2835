// The colours of a screen's cells as the tests of every program check them.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "platform/console/screen.h"

namespace qx::testing {

// A cell's attribute byte for a colour pair, as the screen keeps it.
constexpr uint8_t attr(int foreground, int background) {
  return static_cast<uint8_t>(background * 16 + foreground);
}

struct CellColours {
  int column;
  int row;
  uint8_t attr;
};

// One failure for each cell whose attribute is not the one expected.
void expect_colours(const Screen& screen, std::initializer_list<CellColours> cells);

}  // namespace qx::testing
