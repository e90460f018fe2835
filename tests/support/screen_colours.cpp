/*
 * Compares chosen screen cells with expected attribute bytes; EXPECT_EQ lets the loop go on after
 * a mismatch.
 */
#include "tests/support/screen_colours.h"

#include <gtest/gtest.h>

namespace qx::testing {

void expect_colours(const Screen& screen, std::initializer_list<CellColours> cells) {
  for (const CellColours& cell : cells) {
    EXPECT_EQ(screen.attr(cell.column, cell.row), cell.attr)
        << "column " << cell.column << ", row " << cell.row;
  }
}

}  // namespace qx::testing
