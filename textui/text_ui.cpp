// Start-up of the toolkit: what the display adapter is, how many rows the screen
// has, and the settings of the field editor.
#include "textui/text_ui.h"

#include "textui/key_reader.h"
#include "textui/mouse.h"

namespace qx {

namespace {

// What the video BIOS of each adapter answers: the current mode (function 0F)
// and whether the three probes for a VGA or an EGA succeed (function 1C, state
// save; function 12 with BL 32, video addressing; function 12 with BL 10, EGA
// information).
struct BiosAnswers {
  uint8_t mode;
  bool state_save;
  bool video_addressing;
  bool ega_information;
};

BiosAnswers bios_answers(VideoAdapter adapter) {
  switch (adapter) {
    case VideoAdapter::monochrome:
      return {7, false, false, false};
    case VideoAdapter::ega:
      return {3, false, false, true};
    case VideoAdapter::cga:
      return {3, false, false, false};
    case VideoAdapter::vga:
      break;
  }
  return {3, true, true, true};
}

}  // namespace

void init_video(TextUi& ui) {
  const BiosAnswers bios = bios_answers(ui.adapter);
  if (bios.mode == 7) {
    ui.video_segment = MONO_SEGMENT;
    ui.retrace_wait = false;
    return;
  }
  ui.video_segment = COLOUR_SEGMENT;
  const bool vga = bios.state_save || bios.video_addressing;
  const bool ega = bios.ega_information;
  // Only a plain colour adapter shows snow when its memory is touched outside
  // the retrace.
  ui.retrace_wait = !vga && !ega;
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
