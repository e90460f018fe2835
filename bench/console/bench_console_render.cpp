// Bytes the terminal backend sends for one step of a list that the program
// redraws whole after every key, against a plain full repaint of the 80 x 25
// screen, on an xterm and on a terminal that erases in its default colours.
// Two lists: one whose bar moves over still rows, one that scrolls under a
// fixed bar (every row's text changes).
#include <cstdio>
#include <string>

#include "bench/support/rendering_console.h"
#include "bench/support/row.h"
#include "platform/console/colours.h"
#include "platform/console/screen_renderer.h"
#include "tests/support/scripted_console.h"

namespace {

namespace colour = qx::colour;

constexpr int LIST_TOP = 3, LIST_ROWS = 20, BAR_ROW = 12, ENTRIES = 500;

// A whole screen as the programs draw it: title, list, status rows.
void draw(qx::Console& console, int first_entry, int bar_entry) {
  console.set_colors(colour::LightGray, colour::Black);
  console.clear_screen();
  console.set_colors(colour::White, colour::Blue);
  console.write(" Area file transfer                                                    v1.00 ");
  for (int i = 0; i < LIST_ROWS; ++i) {
    const int entry = first_entry + i;
    console.goto_xy(1, LIST_TOP + i);
    const bool bar = entry == bar_entry;
    console.set_colors(bar ? colour::Yellow : colour::Cyan, colour::Black);
    console.write(bar ? ">" : " ");
    console.write_number(entry, 4);
    console.write(")   ");
    console.set_colors(bar ? colour::Yellow : colour::White, colour::Black);
    console.write("C:  File area number " + std::to_string(entry) + " with a long name");
  }
  console.goto_xy(1, 23);
  console.set_colors(colour::LightCyan, colour::Black);
  console.write("Tagged :     0 Files  0K");
  console.goto_xy(1, 25);
  console.set_colors(colour::Yellow, colour::Red);
  console.write("[ENTER] Select  [ESC] Exit  [F1] Help");
  console.clear_to_eol();
}

struct Result {
  double step_bytes;
  size_t repaint_bytes;        // the renderer's own, from a cleared terminal
  size_t plain_repaint_bytes;  // the baseline
};

template <typename Step>
Result measure(Step step, qx::TerminalShape shape) {
  qx::ScriptedConsole console;
  qx::ScreenRenderer renderer;
  step(console, 0);
  renderer.render(console.screen(), shape);
  size_t total = 0;
  constexpr int STEPS = 200;
  for (int i = 1; i <= STEPS; ++i) {
    step(console, i);
    total += renderer.render(console.screen(), shape).size();
  }
  renderer.invalidate();
  const size_t repaint = renderer.render(console.screen(), shape).size();
  return Result{static_cast<double>(total) / STEPS, repaint,
                qx::bench::plain_repaint_bytes(console.screen(), shape.colours)};
}

void report(const char* terminal, const char* name, Result result) {
  qx::bench::print_row(std::string(terminal).append(", ").append(name).append(
                           ": terminal bytes per step (vs plain full repaint)"),
                       result.step_bytes, static_cast<double>(result.plain_repaint_bytes), "-");
  std::printf("%s, %s: the renderer's own full repaint is %zu bytes, a step %.3f of it\n", terminal,
              name, result.repaint_bytes,
              result.step_bytes / static_cast<double>(result.repaint_bytes));
}

void report_both(const char* terminal, qx::TerminalShape shape) {
  report(terminal, "bar moves over a still list",
         measure([](qx::Console& console, int i) { draw(console, 1, 1 + i % LIST_ROWS); }, shape));
  report(terminal, "list scrolls under a fixed bar",
         measure(
             [](qx::Console& console, int i) {
               draw(console, 1 + i % (ENTRIES - LIST_ROWS),
                    1 + i % (ENTRIES - LIST_ROWS) + BAR_ROW - LIST_TOP);
             },
             shape));
}

}  // namespace

int main() {
  report_both("xterm (16 colours, back colour erase)", qx::bench::XTERM);
  qx::TerminalShape without_erase = qx::bench::XTERM;
  without_erase.back_colour_erase = false;
  report_both("a terminal without back colour erase", without_erase);
  return 0;
}
