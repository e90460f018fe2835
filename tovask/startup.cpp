// Start and end of tovask: the toolkit, CONFIG.QX, the area table and the area
// picker (or the area listing with /LIST), and the title rows left on the screen.
#include <memory>
#include <string_view>

#include "platform/console/bbs_lock_notice.h"
#include "textui/text_ui.h"
#include "tovask/moves/recovery.h"
#include "tovask/screens/area_loading.h"
#include "tovask/screens/area_picker.h"
#include "tovask/screens/list_report.h"
#include "tovask/screens/title_rows.h"
#include "tovask/screens/tovask_state.h"
#include "tovask/tables/bbs_config.h"
#include "tovask/tovask.h"

namespace qx::tovask {

namespace {

constexpr std::string_view LIST_SWITCH = "/LIST";

bool wants_listing(const Process& process) {
  return process.first_argument() == LIST_SWITCH;
}

// The listing needs the toolkit and the BBS's files, none of the screens'
// tables.
int run_listing(TextUi& ui, BbsFiles& bbs) {
  start_text_ui(ui);
  load_bbs_config(bbs);
  show_title_rows(ui);
  write_area_listing(bbs, ui.console);
  show_title_rows(ui);
  return 0;
}

}  // namespace

int run_tovask(Console& console, Process& process) {
  if (wants_listing(process)) {
    TextUi ui(console);
    BbsFiles bbs(process);
    return run_listing(ui, bbs);
  }
  // The tables are large; they live on the heap for the whole run.
  auto state = std::make_unique<TovaskState>(console, process);
  return run_tovask_on(*state);
}

int run_tovask_on(TovaskState& state) {
  if (wants_listing(state.bbs.process)) return run_listing(state.ui, state.bbs);
  start_text_ui(state.ui);
  load_bbs_config(state.bbs);
  show_title_rows(state.ui);
  BbsLock lock;
  if (const int refused =
          take_bbs_lock(state.console, lock, state.bbs.files(), state.bbs.system_path, "tovask")) {
    return refused;
  }
  recover_interrupted_job(state.bbs, state.console);
  read_area_table(state);
  area_picker(state);
  show_title_rows(state.ui);
  return 0;
}

}  // namespace qx::tovask
