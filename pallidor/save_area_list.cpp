// The save as the operator sees it: the answer's echo, "Please Wait...", the
// plan written to the journal, then the passes; or a line saying that the list
// is unchanged, and no file touched.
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
  if (changes_nothing(plan)) {
    console.text_color(colour::Yellow);
    console.write_char(SQUARE);
    console.write(" The List Is Unchanged: FILES.QX And Files.Old Are Left As They Are");
    console.line_feed();
    return;
  }
  if (plan.renumbering) {
    console.text_color(colour::Yellow);
    console.write_char(SQUARE);
    console.write(" Renumbering Database Files...");
    console.line_feed();
    console.text_color(colour::White);
  }
  write_journal(files, plan.journal);
  const SaveOutcome outcome = carry_out_save(console, files, state.file_base_path, plan.journal);
  if (outcome.area_list_changed) say_area_list_changed(console);
  if (outcome.rename_failed) {
    console.text_color(colour::Yellow);
    console.write("Files.JNL Kept: The Next Start Of Pallidor Renames The Files Above");
    console.line_feed();
  }
}

void say_area_list_changed(Console& console) {
  console.text_color(colour::Yellow);
  console.write("FILES.QX Was Changed By Another Program (Areas Added Or Removed):");
  console.line_feed();
  console.write("Nothing Was Saved. Start Pallidor Again To Edit The List As It Is Now.");
  console.line_feed();
}

}  // namespace qx::pallidor
