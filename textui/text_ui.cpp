// Start-up of the toolkit: what the display adapter is, how many rows the screen
// has, and the settings of the field editor.
#include "textui/text_ui.h"

#include "textui/key_reader.h"
#include "textui/mouse.h"

namespace qx {

// The video BIOS reports the monochrome adapter's text mode (7) on the
// monochrome adapter alone; its text memory is the mono segment, every colour
// adapter's the colour one.
void init_video(TextUi& ui) {
  ui.video_segment = ui.adapter == VideoAdapter::monochrome ? MONO_SEGMENT : COLOUR_SEGMENT;
}

void init_screen_state(TextUi& ui) {
  const int rows = ui.console.screen_rows();
  ui.screen_rows = rows < 1 ? 1 : (rows > SCREEN_ROWS ? SCREEN_ROWS : rows);
}

void start_text_ui(TextUi& ui) {
  init_video(ui);
  init_mouse(ui);
  init_screen_state(ui);
  init_field_settings(ui);
}

}  // namespace qx
