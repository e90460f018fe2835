// The renderer and an emulated terminal side by side: each frame's bytes go
// into the emulator, and a test checks that the terminal shows exactly what
// the Screen holds.
#pragma once

#include <string>

#include "platform/console/screen_renderer.h"
#include "tests/e2e/terminal_emulator.h"
#include "tests/support/scripted_console.h"

namespace qx::e2e {

// Checks every cell of the terminal's rows against the Screen rows they show;
// a space shows only its background and blink, so its foreground is not
// compared.
void expect_shows(const TerminalEmulator& terminal, const Screen& screen, int first_row = 1);

struct RenderRig {
  explicit RenderRig(TerminalShape terminal_shape = {})
      : terminal(terminal_shape.columns, terminal_shape.rows), shape(terminal_shape) {}

  // Renders the console's screen into the terminal; returns the bytes sent.
  std::string frame();
  // The terminal shows the Screen from the row the renderer shows first, with
  // the cursor where the Screen has it.
  void expect_shown() const;

  ScriptedConsole console;
  ScreenRenderer renderer;
  TerminalEmulator terminal;
  TerminalShape shape;
};

}  // namespace qx::e2e
