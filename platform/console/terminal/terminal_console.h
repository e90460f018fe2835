// The console in a real terminal: keys and mouse reports decoded from the
// terminal's input, the Screen rendered by difference before every wait, in
// delays and at most every 30 ms while a program works, real sleeping delays,
// and a tone that can only be the terminal's bell. Waiting never spins (a key
// wait sleeps until input comes) and a poll for a key never waits. Ctrl-Z and
// SIGTSTP suspend the program at its next key wait, with the terminal put back;
// a continue redraws the whole screen.
#pragma once

#include <chrono>
#include <deque>
#include <memory>

#include "platform/console/console.h"
#include "platform/console/key_table.h"
#include "platform/console/screen_renderer.h"
#include "platform/console/terminal/terminal_device.h"

namespace qx {

struct TerminalOptions {
  int escape_delay_ms = 25;  // how long a lone ESC waits for the rest of a sequence
  bool mouse_allowed = true;
};

class TerminalConsole : public Console {
 public:
  explicit TerminalConsole(TerminalOptions options);

  // Puts the terminal back and prints the rows left on the screen.
  void restore() { device_.restore(); }

  bool key_pressed() override;
  void await_input() override;
  uint8_t read_key() override;
  void delay(int milliseconds) override;
  void sound(int hertz) override;
  void no_sound() override { sounding_ = false; }
  void bell() override;
  // Renders unless the last rendering is less than 30 ms old.
  void present() override;

  bool mouse_present() override;
  MouseState read_mouse() override;
  void place_mouse(int column, int row) override;
  bool presses_pending(int button) override;

 protected:
  void after_write() override;

 private:
  // Reads what input there is, waiting up to `timeout_ms` (-1: until some comes).
  void pump(int timeout_ms);
  // pump(0) unless the terminal was looked at less than a millisecond ago: a
  // list asks for a key and then for the mouse, one right after the other.
  void pump_if_due();
  void render_now();
  void take(const InputEvent& event);
  void take(const MouseReport& report);
  // Acts on what woke the input wait besides input: a resize, a stop, a continue.
  void take_wake();
  void suspend_if_asked();
  void redraw_all();

  TerminalOptions options_;
  TerminalDevice device_;
  ScreenRenderer renderer_;
  KeyDecoder decoder_;
  std::deque<uint8_t> codes_;  // what read_key hands out: a character, or 0 and a scan code
  std::chrono::steady_clock::time_point last_present_{};
  uint64_t rendered_version_ = UINT64_MAX;
  std::chrono::steady_clock::time_point last_input_check_{};
  bool suspend_asked_ = false;
  bool sounding_ = false;
  bool mouse_on_ = false;
  MouseState pointer_;
  int held_ = 0;            // buttons down now
  int pressed_unread_ = 0;  // buttons pressed since the last read_mouse
  int presses_[2] = {0, 0};
};

}  // namespace qx
