// The search for a moved block: for each shift of up to three rows, the
// longest run of rows that now differ from the terminal but look the same as
// the terminal's row that far away.
#include "platform/console/screen_scroll.h"

#include <algorithm>
#include <array>

namespace qx {

namespace {

constexpr int LONGEST_SHIFT = 3;
constexpr int FEWEST_ROWS = 3;

bool same_row(std::span<const Cell> a, int row_a, std::span<const Cell> b, int row_b) {
  const auto start_a = a.begin() + (row_a - 1) * SCREEN_COLUMNS;
  const auto start_b = b.begin() + (row_b - 1) * SCREEN_COLUMNS;
  return std::equal(start_a, start_a + SCREEN_COLUMNS, start_b, looks_same);
}

}  // namespace

std::optional<RowShift> find_row_shift(std::span<const Cell> wanted, std::span<const Cell> shown,
                                       std::span<const uint8_t> unknown, int rows) {
  // Whether each row differs from the terminal's, asked once for all shifts.
  std::array<bool, SCREEN_ROWS + 1> changed{};
  for (int row = 1; row <= rows; ++row) changed[row] = !same_row(wanted, row, shown, row);
  std::optional<RowShift> best;
  int best_length = FEWEST_ROWS - 1;
  for (int by : {1, -1, 2, -2, 3, -3}) {
    if (std::abs(by) > LONGEST_SHIFT) continue;
    int run = 0;
    for (int row = 1; row <= rows + 1; ++row) {
      const int from = row + by;
      const bool moved = row <= rows && from >= 1 && from <= rows && !unknown[from - 1] &&
                         changed[row] && same_row(wanted, row, shown, from);
      if (moved) {
        ++run;
        continue;
      }
      if (run > best_length) {
        best_length = run;
        // Rows row-run .. row-1 take the text of the rows `by` further on; the
        // scrolled region also holds the rows that text comes from.
        const int first = row - run, last = row - 1;
        best = by > 0 ? RowShift{first, last + by, by} : RowShift{first + by, last, by};
      }
      run = 0;
    }
  }
  return best;
}

}  // namespace qx
