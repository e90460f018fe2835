// The real terminal under the console: its description (cursor addressing,
// colours, the key sequences it names, the glyphs it shows), raw mode, the alternate screen, mouse
// reporting, its size, and putting everything back on every way out, signals
// included, after which the rows the program left are printed to the normal
// screen. With terminfo.cpp the only place that talks to the terminal.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/console/glyph_set.h"
#include "platform/console/key_table.h"
#include "platform/console/screen.h"
#include "platform/console/screen_renderer.h"

namespace qx {

// Why the console's input wait was woken besides input.
struct WakeReasons {
  bool resized = false;
  bool stop_asked = false;  // SIGTSTP: suspend at the next key wait
  bool continued = false;   // SIGCONT after a stop that did not go through suspend()
};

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

  // Ctrl-Z: puts the terminal back as an exit does, stops the process and, once
  // continued, takes the terminal again; the caller redraws the whole screen.
  void suspend();
  // Raw mode, the alternate screen and the mouse again, after a stop from
  // outside (SIGSTOP) that may have left the terminal to someone else.
  void take_back();

  TerminalShape shape() const;
  // What each CP437 code is sent as: chosen by the locale and the terminal.
  const GlyphSet& glyphs() const { return glyphs_; }
  // The key sequences the terminal's description names, for the decoder.
  std::vector<std::pair<std::string, Key>> described_keys() const;
  bool mouse_supported() const { return mouse_supported_; }
  void enable_mouse();

  int input_fd() const { return input_fd_; }
  // Becomes readable after a resize, SIGTSTP or SIGCONT; take_wake() then says
  // which, once.
  int wake_fd() const;
  WakeReasons take_wake();

  // The first send carries what the device holds before it: entering the
  // alternate screen and switching the mouse on go out with the first frame,
  // in one write.
  void send(std::string_view bytes);

 private:
  int input_fd_ = 0;
  int output_fd_ = 1;
  termios saved_{};
  termios raw_{};
  int colours_ = 8;
  bool back_colour_erase_ = false;
  GlyphSet glyphs_;
  bool mouse_supported_ = false;
  bool mouse_on_ = false;
  std::string enter_;
  std::string leave_;  // built before anything is drawn, so a signal handler can send it
  std::string held_;   // for the first send; empty once the terminal has had it
  bool restored_ = false;
  std::string take_back_;
};

}  // namespace qx
