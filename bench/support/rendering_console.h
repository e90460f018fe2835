// A scripted console that renders its screen as the terminal backend does
// before every wait for a key, and notes for each wait what the terminal was
// sent, what the renderer's own repaint of that screen costs, and what a plain
// full repaint costs: the 80 x 25 cells each sent, every row addressed, the
// whole colour sequence at each change. The plain repaint is the baseline a
// scroll step is measured against; it does not move when the renderer gets
// leaner.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/console/screen_renderer.h"
#include "tests/support/scripted_console.h"

namespace qx::bench {

// The terminal of the measurements: an xterm (16 colours, back colour erase).
inline constexpr TerminalShape XTERM{SCREEN_COLUMNS, SCREEN_ROWS, 16, true};

struct FrameBytes {
  size_t sent = 0;
  size_t repaint = 0;        // the renderer's own, from a cleared terminal
  size_t plain_repaint = 0;  // the baseline
};

// The bytes of a plain full repaint of `screen`.
size_t plain_repaint_bytes(const Screen& screen, int colours);

class RenderingConsole : public ScriptedConsole {
 public:
  using ScriptedConsole::ScriptedConsole;
  uint8_t read_key() override;

  TerminalShape shape = XTERM;
  std::vector<FrameBytes> frames;

 private:
  ScreenRenderer renderer_;
};

// Prints one step of a list: its bytes against the plain repaint as a ROW line
// (the ratio that counts), and against the renderer's own repaint.
void print_scroll_step(const char* list, const FrameBytes& step);

}  // namespace qx::bench
