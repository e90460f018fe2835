// Leaving the list: an area still in the cut buffer is put back first (no area
// leaves the list without the operator's consent), then the save question.
#include "pallidor/save_question.h"

#include "pallidor/deletions.h"
#include "pallidor/edit_keys.h"
#include "pallidor/journal.h"
#include "pallidor/save.h"
#include "pallidor/slot_list.h"
#include "platform/console/colours.h"

namespace qx::pallidor {

void finish_editing(Console& console, PallidorState& state, FileSystem& files) {
  const std::string held = state.cut_buffer.slot_name;
  if (const int position = put_back_cut_area(state); position != 0) {
    console.line_feed();
    console.text_color(colour::Yellow);
    console.write("Area In Buffer (" + held + ") Put Back At Position " + std::to_string(position));
  }
  console.line_feed();
  console.text_color(colour::Yellow);
  console.write("Save Changes? (Y/n) : ");
  if (ask_yes(console)) {
    save_area_list(console, state, files);
    return;
  }
  console.write("No");
  console.line_feed();
  if (state.deletions.empty()) return;
  restore_deleted_files(console, files, state.file_base_path, state.deletions);
  remove_journal(files);
}

}  // namespace qx::pallidor
