// Start and end of tovask: the toolkit, CONFIG.QX, the area table and the area
// picker (or the area listing with /LIST), and the title rows left on the screen.
#include <memory>
#include <string_view>

#include "platform/console/bbs_lock_notice.h"
#include "tovask/area_picker.h"
#include "tovask/area_loading.h"
#include "tovask/bbs_config.h"
#include "tovask/list_report.h"
#include "tovask/moves/recovery.h"
#include "tovask/title_rows.h"
#include "tovask/tovask.h"
#include "textui/text_ui.h"

namespace qx::tovask {

namespace {

constexpr std::string_view LIST_SWITCH = "/LIST";

}  // namespace

int run_tovask(Console& console, Process& process) {
  // The tables are large; they live on the heap for the whole run.
  auto state = std::make_unique<TovaskState>(console, process);
  return run_tovask_on(*state);
}

int run_tovask_on(TovaskState& state) {
  start_text_ui(state.ui);
  load_bbs_config(state.bbs);
  show_title_rows(state);
  if (state.bbs.process.first_argument() == LIST_SWITCH) {
    write_area_listing(state.bbs, state.console);
  } else {
    BbsLock lock;
    if (const int refused =
            take_bbs_lock(state.console, lock, state.bbs.files(), state.bbs.system_path, "tovask")) {
      return refused;
    }
    recover_interrupted_job(state.bbs, state.console);
    read_area_table(state);
    area_picker(state);
  }
  show_title_rows(state);
  return 0;
}

}  // namespace qx::tovask
