// The file list's keys: movement under the fixed bar, tagging (Space, T, U, the
// searches K and F), J, individual areas (ENTER), the drive summary (!), the run
// of files with individual areas (Alt-M) and ESC.
#pragma once

#include "platform/console/key_press.h"
#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

enum class FileListOutcome {
  ignored,  // the key does nothing: no redraw
  redraw,
  leave,
};

FileListOutcome act_on_file_list_key(TovaskState& state, Key key);

}  // namespace qx::tovask
