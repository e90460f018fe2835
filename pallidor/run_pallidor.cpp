// pallidor from its start to its end: configuration, an interrupted run
// finished, the list read and edited, the save question. The screen is left as
// it stands.
#include "pallidor/pallidor.h"
#include "pallidor/recovery.h"
#include "pallidor/save_question.h"
#include "pallidor/slot_list_screen.h"
#include "pallidor/startup.h"
#include "platform/console/bbs_lock_notice.h"

namespace qx::pallidor {

int run_pallidor(Console& console, Process& process) {
  PallidorState state;
  load_config(state, process);
  BbsLock lock;
  if (const int refused =
          take_bbs_lock(console, lock, process.files, state.system_path, "pallidor")) {
    return refused;
  }
  recover_interrupted_run(console, state, process.files);
  read_area_list(console, state, process.files);
  edit_area_list(console, state, process.files);
  finish_editing(console, state, process.files);
  return 0;
}

}  // namespace qx::pallidor
