#include "tovask/area_picker.h"

#include "platform/key_press.h"

namespace qx::tovask {

void area_picker(TovaskState& state) {
  while (!read_key_press(state.console).is_plain(key::Esc)) {
  }
}

}  // namespace qx::tovask
