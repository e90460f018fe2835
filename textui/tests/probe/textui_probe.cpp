// A small program for the toolkit's end-to-end test: the two title rows as
// tovask draws them, one number entry as tovask asks for an area number, and
// the value it gave. Any key then ends it with exit code 0.
#include <string>

#include "platform/console/colours.h"
#include "platform/console/program_main.h"
#include "textui/whole_toolkit.h"

namespace {

namespace colour = qx::colour;

// Row 1 and row 2, red from edge to edge, the texts centred in them.
void show_title_rows(qx::TextUi& ui) {
  qx::Console& console = ui.console;
  console.set_colors(colour::Black, colour::Black);
  console.clear_screen();
  console.goto_xy(1, 1);
  console.set_colors(colour::White, colour::Red);
  console.clear_to_eol();
  qx::write_centred(ui, 1, 80, 1, colour::White, colour::Red, "Tovask Toolkit Probe");
  console.goto_xy(1, 2);
  console.set_colors(colour::LightGray, colour::Red);
  console.clear_to_eol();
  qx::write_centred(ui, 1, 80, 2, colour::LightGray, colour::Red,
                    "For Use With Quorvex V2.00 ONLY!!!");
  console.set_colors(colour::Black, colour::Black);
  console.goto_xy(1, 3);
}

int run_probe(qx::Console& console, qx::Process& /*process*/) {
  qx::TextUi ui{console};
  qx::start_text_ui(ui);
  show_title_rows(ui);
  console.set_colors(colour::White, colour::Black);
  console.goto_xy(1, 5);
  console.write("Move to which area?");

  uint16_t value = 0;
  qx::number_entry(ui, {.column = 8, .row = 7, .width = 5, .prompt = "#", .maximum = 1000}, value);

  console.set_colors(colour::White, colour::Black);
  console.goto_xy(1, 10);
  console.write("Value " + std::to_string(value) + (ui.entry_empty ? " (empty)" : "") +
                " - press a key");
  qx::get_key(ui);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return qx::program_main(argc, argv, {.name = "textui_probe", .help = {}, .body = run_probe});
}
