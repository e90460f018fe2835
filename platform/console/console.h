// The CRT-style console the programs write through, over the Screen. The
// operations themselves (colours, writing, scrolling, the typed line) are the same
// for every backend and live here; a backend supplies keys, time, sound, the
// mouse and the rendering of the Screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/console/screen.h"

namespace qx {

struct MouseState {
  int buttons = 0;  // bit 0 left, bit 1 right
  int column = 40;  // cell from 1
  int row = 13;
  // The cell of the last button press, where the terminal reports one (0: none);
  // a list uses it to tell which line was clicked.
  int press_column = 0;
  int press_row = 0;
};

class Console {
 public:
  virtual ~Console() = default;

  Screen& screen() { return screen_; }
  const Screen& screen() const { return screen_; }

  // --- CRT operations (shared by every backend) ---
  void clear_screen();                // blanks in the current attribute, cursor (1,1)
  void goto_xy(int column, int row);  // ignored when outside the screen
  int where_x() const { return screen_.cursor.column; }
  int where_y() const { return screen_.cursor.row; }
  // A foreground above 15 is the colour 16 below it, blinking.
  void text_color(int foreground);
  void text_background(int background);
  void set_colors(int foreground, int background) {
    text_color(foreground);
    text_background(background);
  }
  uint8_t text_attr() const { return text_attr_; }
  void set_text_attr(uint8_t attr) { text_attr_ = attr; }

  // Writes CP437 bytes at the cursor. CR, LF, BEL (a beep) and backspace act as
  // controls; writing past column 80 wraps; passing the bottom row scrolls.
  void write(std::string_view text);
  void write_char(uint8_t ch);
  // Text or number right-aligned in a field of `width` (no cut when longer).
  void write_right(std::string_view text, int width);
  void write_number(long long value, int width = 0);
  void line_feed() { write("\r\n"); }
  void clear_to_eol();  // from the cursor to column 80 in the current attribute

  // A typed line with echo at the cursor: ENTER ends it (then CR LF), backspace
  // edits; returns at most max_length characters (further keys are not placed).
  std::string read_line(size_t max_length = 255);

  // --- backend: keys, time, sound, mouse, rendering ---
  // True when a key waits to be read. It never waits itself: a job asks
  // between its steps, and a poll must cost it nothing.
  virtual bool key_pressed() = 0;
  // Sleeps until input comes (a key, the mouse) or the terminal needs the
  // program again; for the loops that wait on the keyboard and the mouse at once.
  virtual void await_input() {}
  // A plain key's character; an extended key as 0, then its scan code on the
  // next call. Renders the screen first.
  virtual uint8_t read_key() = 0;
  virtual void delay(int milliseconds) = 0;
  virtual void sound(int hertz) = 0;
  virtual void no_sound() = 0;
  virtual void bell() = 0;  // what writing BEL does
  // Makes the Screen visible (throttled to about every 30 ms during long work).
  virtual void present() = 0;
  // Rows of the display as the programs see it (25).
  virtual int screen_rows() const { return SCREEN_ROWS; }

  // Counts every CRT operation that writes or moves the cursor: a test tells
  // from it whether a key did anything at all.
  uint64_t activity() const { return activity_; }

  // The mouse of tovask's key reader; no mouse by default.
  virtual bool mouse_present() { return false; }
  virtual MouseState read_mouse() { return {}; }
  virtual void place_mouse(int /*column*/, int /*row*/) {}
  // True when a press of the button (0 left, 1 right) was counted since asked.
  virtual bool presses_pending(int /*button*/) { return false; }

 protected:
  // Called after every CRT operation that changed the screen or the cursor; a
  // backend may render from here while a program works without waiting.
  virtual void after_write() {}

  Screen screen_;
  uint8_t text_attr_ = 0x07;

 private:
  // One character of write or write_char, the backend not yet told; false
  // for a bell, which leaves the screen as it was.
  bool place_char(uint8_t ch);
  void put_glyph(uint8_t ch);
  void next_row();  // down one row, scrolling at the bottom
  uint64_t activity_ = 0;
};

}  // namespace qx
