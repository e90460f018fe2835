// The save as the operator sees it: the answer's echo, "Please Wait...", the
// plan written to the journal, then the passes.
#include "pallidor/save.h"
#include "pallidor/status_line.h"
#include "platform/console/colours.h"

namespace qx::pallidor {

void save_area_list(Console& console, PallidorState& state, FileSystem& files) {
  console.write("Yes");
  console.line_feed();
  console.clear_screen();
  console.text_color(colour::Yellow);
  console.write_char(SQUARE);
  console.write(" Please Wait...");
  console.line_feed();
  SavePlan plan = plan_save(files, state);
  if (plan.renumbering) {
    console.text_color(colour::Yellow);
    console.write_char(SQUARE);
    console.write(" Renumbering Database Files...");
    console.line_feed();
    console.text_color(colour::White);
  }
  write_journal(files, plan.journal);
  if (carry_out_save(console, files, state.file_base_path, plan.journal)) {
    console.text_color(colour::Yellow);
    console.write("Files.JNL Kept: The Next Start Of Pallidor Renames The Files Above");
    console.line_feed();
  }
}

}  // namespace qx::pallidor
