// The field editor's defaults, fixed at start.
#include "textui/field_settings.h"

#include "textui/key_reader.h"
#include "textui/text_ui.h"

namespace qx {

void init_field_settings(TextUi& ui) {
  FieldSettings settings;
  settings.exit_keys.set(key::Enter);
  settings.exit_keys.set(KEY_LEFT_BUTTON);
  if (ui.video_segment == MONO_SEGMENT) {
    settings.message_colours = {colour::White, colour::Black};
  }
  ui.field_settings = settings;
}

}  // namespace qx
