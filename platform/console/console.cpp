// The CRT operations every backend shares: colours as attribute bits, writing
// with the four control characters, wrapping and scrolling in the 80 x 25
// window, fields of a width, and the echoed typed line.
#include "platform/console/colours.h"
#include "platform/console/console.h"

#include <algorithm>

namespace qx {

namespace {

constexpr uint8_t BEL = 7, BS = 8, LF = 10, CR = 13;
using colour::BACKGROUND_BITS, colour::BLINK_BIT, colour::FOREGROUND_BITS;

}  // namespace

void Console::clear_screen() {
  ++activity_;
  screen_.fill(Cell{' ', text_attr_});
  screen_.cursor = {1, 1};
  screen_.touch();
  after_write();
}

void Console::goto_xy(int column, int row) {
  ++activity_;
  // A position outside the window is ignored and not clamped, so the cursor stays where it was.
  if (column < 1 || column > SCREEN_COLUMNS || row < 1 || row > SCREEN_ROWS) return;
  screen_.cursor = {column, row};
  screen_.touch();
  after_write();
}

void Console::text_color(int foreground) {
  uint8_t colour = static_cast<uint8_t>(foreground);
  // A foreground above 15 is the colour 16 below it, blinking.
  if (colour > FOREGROUND_BITS) colour = static_cast<uint8_t>((colour & FOREGROUND_BITS) | BLINK_BIT);
  text_attr_ = static_cast<uint8_t>((text_attr_ & BACKGROUND_BITS) | colour);
}

void Console::text_background(int background) {
  text_attr_ = static_cast<uint8_t>((text_attr_ & (BLINK_BIT | FOREGROUND_BITS)) |
                                    ((background << 4) & BACKGROUND_BITS));
}

void Console::write(std::string_view text) {
  // The backend hears of a text once it is all on the screen: a frame of the
  // picker is some 1500 characters.
  bool changed = false;
  for (char ch : text) changed |= place_char(static_cast<uint8_t>(ch));
  if (!changed) return;
  screen_.touch();
  after_write();
}

void Console::write_char(uint8_t ch) {
  if (!place_char(ch)) return;
  screen_.touch();
  after_write();
}

bool Console::place_char(uint8_t ch) {
  ++activity_;
  CellPosition& cursor = screen_.cursor;
  switch (ch) {
    case BEL:
      bell();
      return false;
    case BS:
      if (cursor.column > 1) --cursor.column;  // moves only; the character stays
      break;
    case LF:
      next_row();
      break;
    case CR:
      cursor.column = 1;
      break;
    default:
      put_glyph(ch);
      break;
  }
  return true;
}

void Console::put_glyph(uint8_t ch) {
  CellPosition& cursor = screen_.cursor;
  screen_.set(cursor.column, cursor.row, Cell{ch, text_attr_});
  // The wrap comes right after column 80, so a character in the bottom right cell scrolls the
  // window.
  if (++cursor.column > SCREEN_COLUMNS) {
    cursor.column = 1;
    next_row();
  }
}

void Console::next_row() {
  CellPosition& cursor = screen_.cursor;
  if (cursor.row < SCREEN_ROWS) {
    ++cursor.row;
    return;
  }
  screen_.scroll_up(Cell{' ', text_attr_});
}

void Console::write_right(std::string_view text, int width) {
  std::string padded(static_cast<size_t>(std::max(width - static_cast<int>(text.size()), 0)), ' ');
  write(padded.append(text));
}

void Console::write_number(long long value, int width) {
  write_right(std::to_string(value), width);
}

void Console::clear_to_eol() {
  ++activity_;
  const CellPosition cursor = screen_.cursor;
  for (int column = cursor.column; column <= SCREEN_COLUMNS; ++column) {
    screen_.set(column, cursor.row, Cell{' ', text_attr_});
  }
  screen_.touch();
  after_write();
}

std::string Console::read_line(size_t max_length) {
  std::string line;
  for (;;) {
    const uint8_t key = read_key();
    if (key == 0) {
      // The second byte must be read here, or it would be taken as a typed character.
      read_key();  // an extended key has no place in a typed line
    } else if (key == CR) {
      write("\r\n");
      return line;
    } else if (key == BS) {
      // Without this check, backspace on an empty line would wipe the prompt in front of it.
      if (line.empty()) continue;
      line.pop_back();
      // Backspace only moves the cursor, so a blank covers the character and a second one steps
      // back.
      write("\b \b");
    } else if (key >= ' ' && line.size() < max_length) {
      line.push_back(static_cast<char>(key));
      write_char(key);
    }
  }
}

}  // namespace qx
