// The screen grid: bounds, the text views and the change counter.
#include <gtest/gtest.h>

#include "platform/console/screen.h"

namespace qx {
namespace {

// Pins down the 80 by 25 grid, whose columns and rows count from 1, and what may change its
// version. Text is written cell by cell and read back through the row, search and dump views,
// while equality leaves the cursor out.
TEST(ScreenCells, OutsideCellsReadBlankAndIgnoreWrites) {
  Screen screen;
  const uint64_t before = screen.version();
  // One step past each edge in turn: left, right, top and bottom.
  for (auto [column, row] : {std::pair{0, 1}, {81, 1}, {1, 0}, {1, 26}}) {
    screen.set(column, row, Cell{'X', 0x4F});
    EXPECT_EQ(screen.at(column, row), Cell{}) << column << "," << row;
  }
  EXPECT_EQ(screen.version(), before);
  screen.set(80, 25, Cell{'X', 0x4F});
  EXPECT_EQ(screen.at(80, 25), (Cell{'X', 0x4F}));
  EXPECT_GT(screen.version(), before);
}

TEST(ScreenText, RowsFindAndDump) {
  Screen screen;
  const std::string text = "Tagged : 3";
  for (size_t i = 0; i < text.size(); ++i) {
    screen.set(static_cast<int>(i) + 5, 14, Cell{static_cast<uint8_t>(text[i]), 0x03});
  }
  screen.set(80, 2, Cell{'z', 0x07});
  EXPECT_EQ(screen.row_text(14).size(), 80u);
  EXPECT_EQ(screen.row_text_trimmed(14), "    Tagged : 3");
  EXPECT_EQ(screen.find("Tagged"), (CellPosition{5, 14}));
  EXPECT_EQ(screen.find("absent"), std::nullopt);
  EXPECT_EQ(screen.find(""), std::nullopt);
  const std::string dump = screen.dump();
  // 25 rows take 24 line ends: they separate rows, so none follows the last.
  EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), 24);
  // Row 2 keeps its 79 leading blanks; only trailing ones are cut.
  EXPECT_NE(dump.find(std::string(79, ' ') + "z\n"), std::string::npos);
  EXPECT_NE(dump.find("\n    Tagged : 3\n"), std::string::npos);
}

TEST(ScreenCompare, EqualityLooksAtCellsOnly) {
  Screen a, b;
  b.cursor = {10, 10};
  EXPECT_EQ(a, b);
  b.set(3, 3, Cell{'q', 0x07});
  EXPECT_FALSE(a == b);
}

}  // namespace
}  // namespace qx
