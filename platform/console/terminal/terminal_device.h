// The real terminal under the console: its description (cursor addressing,
// colours, the key sequences it names), raw mode, the alternate screen, mouse
// reporting, its size, and putting everything back on every way out, signals
// included, after which the rows the program left are printed to the normal
// screen. With terminfo.cpp the only place that talks to the terminal.
#pragma once

#include <termios.h>

#include <string>
#include <vector>

#include "platform/console/key_table.h"
#include "platform/console/screen.h"
#include "platform/console/screen_renderer.h"

namespace qx {

class TerminalDevice {
 public:
  // Checks that TERM names a terminal with cursor addressing and that the
  // standard input and output are that terminal; on failure `error` says why
  // and nothing has been sent to the terminal.
  static bool usable(const std::string& term, std::string& error);

  // Takes over the terminal: raw mode, alternate screen, Alt sent as ESC,
  // signal handlers. `screen` is what gets printed when the program ends.
  explicit TerminalDevice(const Screen& screen);
  ~TerminalDevice();  // restore()
  TerminalDevice(const TerminalDevice&) = delete;
  TerminalDevice& operator=(const TerminalDevice&) = delete;

  // Puts the terminal back and prints the rows left on the screen; only the
  // first call acts.
  void restore();

  TerminalShape shape() const;
  // The key sequences the terminal's description names, for the decoder.
  std::vector<std::pair<std::string, Key>> described_keys() const;
  bool mouse_supported() const { return mouse_supported_; }
  void enable_mouse();

  int input_fd() const { return input_fd_; }
  // Becomes readable after a resize; take_resize() then answers true once.
  int wake_fd() const;
  bool take_resize();

  void send(const std::string& bytes) const;

 private:
  int input_fd_ = 0;
  int output_fd_ = 1;
  termios saved_{};
  int colours_ = 8;
  bool back_colour_erase_ = false;
  bool mouse_supported_ = false;
  bool mouse_on_ = false;
  std::string enter_;
  std::string leave_;  // built before anything is drawn, so a signal handler can send it
};

}  // namespace qx
