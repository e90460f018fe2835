// Each candidate is built whole and the shortest wins; the absolute position
// is always one of them.
#include "platform/console/cursor_move.h"

namespace qx {

namespace {

// Up to this many rows down, line feeds are as short as a CUD sequence.
constexpr int MOST_LINE_FEEDS = 3;

std::string csi(int count, char final) {
  std::string out = "\x1b[";
  if (count != 1) out += std::to_string(count);
  out += final;
  return out;
}

std::string absolute(int column, int row) {
  if (column == 1 && row == 1) return "\x1b[H";
  std::string out = std::string("\x1b[").append(std::to_string(row));
  if (column != 1) out.append(";").append(std::to_string(column));
  out += 'H';
  return out;
}

// Line feeds only after a carriage return: a terminal left in newline mode
// returns the carriage on a line feed too.
std::string vertical(int from_row, int row, bool after_return) {
  if (row > from_row) {
    const int down = row - from_row;
    return after_return && down <= MOST_LINE_FEEDS ? std::string(static_cast<size_t>(down), '\n')
                                                   : csi(down, 'B');
  }
  if (row < from_row) return csi(from_row - row, 'A');
  return {};
}

std::string horizontal(int from_column, int column) {
  if (column > from_column) return csi(column - from_column, 'C');
  if (column < from_column) return csi(from_column - column, 'D');
  return {};
}

}  // namespace

std::string cursor_move(CursorSpot from, int column, int row) {
  std::string best = absolute(column, row);
  if (from.row < 1) return best;
  const auto consider = [&best](std::string candidate) {
    if (candidate.size() < best.size()) best = std::move(candidate);
  };
  consider(std::string("\r").append(vertical(from.row, row, true)).append(horizontal(1, column)));
  if (from.column >= 1) {
    consider(vertical(from.row, row, false).append(horizontal(from.column, column)));
  }
  return best;
}

}  // namespace qx
