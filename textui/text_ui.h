// The toolkit's whole state, one instance per program run: the console it draws
// into and reads from, what start-up learned about the display and the mouse, and
// the field editor's settings. Every toolkit operation takes it, so nothing of
// the toolkit lives in globals and a test can start it afresh.
#pragma once

#include <cstdint>

#include "platform/console/console.h"
#include "textui/field_settings.h"

namespace qx {

inline constexpr uint16_t MONO_SEGMENT = 0xB000;
inline constexpr uint16_t COLOUR_SEGMENT = 0xB800;

// The display adapter our video layer reports to the toolkit. A host terminal is
// a VGA; the others exist so the monochrome cursor shapes and colours can be
// exercised, and the colour adapters shown to behave alike.
enum class VideoAdapter { vga, ega, cga, monochrome };

struct TextUi {
  explicit TextUi(Console& console_in, VideoAdapter adapter_in = VideoAdapter::vga)
      : console(console_in), adapter(adapter_in) {}

  Console& console;
  VideoAdapter adapter;

  uint16_t video_segment = COLOUR_SEGMENT;
  int screen_rows = SCREEN_ROWS;
  bool mouse_present = false;
  int threshold = 1;  // columns the pointer may drift before it counts as a push
  FieldSettings field_settings;
  uint8_t last_exit_key = 0;
  bool entry_empty = false;
};

// Start-up steps, in the order the program runs them.
void init_video(TextUi& ui);
void init_screen_state(TextUi& ui);
// init_video, init_mouse, init_screen_state, init_field_settings.
void start_text_ui(TextUi& ui);

}  // namespace qx
