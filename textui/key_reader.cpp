// The merged keyboard-and-mouse key reader, and the beep.
#include "textui/key_reader.h"

#include <array>

#include "textui/mouse.h"

namespace qx {

namespace {

// The pointer is put back to rest before every key; pushing it more than the
// threshold away is a key.
constexpr int VERTICAL_THRESHOLD = 1;
// After a click the button is given this long to come up, so one click is one key.
constexpr int BUTTON_SETTLE_MS = 200;

struct ScanRange {
  uint8_t first;
  uint8_t last;
};

// Extended keys that become 128 + scan code (high_key_code): scan codes 0F-19,
// 1E-26, 2C-32, 3B-44, 47-49, 4B, 4D and 4F-7F hexadecimal.
constexpr uint8_t LAST_HIGH_SCAN = 0x7F;
constexpr std::array<ScanRange, 8> HIGH_KEYS{{
    {scan::ShiftTab, scan::AltP},
    {scan::AltA, scan::AltL},
    {scan::AltZ, scan::AltM},
    {scan::F1, scan::F10},
    {scan::Home, scan::PgUp},  // Home, Up, PgUp
    {scan::Left, scan::Left},
    {scan::Right, scan::Right},
    // End, Down, PgDn, Ins, Del, shifted F-keys, Ctrl and Alt keys.
    {scan::End, LAST_HIGH_SCAN},
}};
// Extended keys that become scan code + 6 (Alt-9 to Alt-=, Ctrl-PgUp, F11 and F12
// alone and with Shift, Ctrl or Alt).
constexpr ScanRange SHIFTED_KEYS{0x80, 0x8C};
constexpr int SHIFTED_OFFSET = 6;

void wait_for_release(TextUi& ui, int button) {
  ui.console.delay(BUTTON_SETTLE_MS);
  while (presses_pending(ui, button)) {
  }
}

// A key code from the mouse, if it has one: a button pressed alone, or the
// pointer pushed away from the middle (a push wins over a button).
std::optional<uint8_t> mouse_code(TextUi& ui) {
  const MouseReading mouse = read_mouse(ui);
  std::optional<uint8_t> code;
  if (mouse.buttons == LEFT_BUTTON_BIT) {
    code = KEY_LEFT_BUTTON;
    wait_for_release(ui, 0);
  } else if (mouse.buttons == RIGHT_BUTTON_BIT) {
    code = KEY_RIGHT_BUTTON;
    wait_for_release(ui, 1);
  }
  if (mouse.row - MOUSE_REST_ROW > VERTICAL_THRESHOLD) {
    code = KEY_MOUSE_DOWN;
  } else if (MOUSE_REST_ROW - mouse.row > VERTICAL_THRESHOLD) {
    code = KEY_MOUSE_UP;
  } else if (mouse.column - MOUSE_REST_COLUMN > ui.threshold) {
    code = KEY_MOUSE_RIGHT;
  } else if (MOUSE_REST_COLUMN - mouse.column > ui.threshold) {
    code = KEY_MOUSE_LEFT;
  }
  return code;
}

// The next keyboard key as a code; extended keys without a code are skipped.
uint8_t keyboard_code(TextUi& ui) {
  for (;;) {
    const uint8_t ch = ui.console.read_key();
    if (ch != 0) {
      return ch;
    }
    if (const auto code = extended_key_code(ui.console.read_key())) {
      return *code;
    }
  }
}

}  // namespace

std::optional<uint8_t> extended_key_code(uint8_t scan_code) {
  for (const ScanRange& range : HIGH_KEYS) {
    if (scan_code >= range.first && scan_code <= range.last) {
      return high_key_code(scan_code);
    }
  }
  if (scan_code >= SHIFTED_KEYS.first && scan_code <= SHIFTED_KEYS.last) {
    return static_cast<uint8_t>(scan_code + SHIFTED_OFFSET);
  }
  return std::nullopt;
}

uint8_t get_key(TextUi& ui) {
  if (ui.mouse_present) {
    rest_mouse(ui);
    for (;;) {
      if (const auto code = mouse_code(ui)) {
        return *code;
      }
      if (ui.console.key_pressed()) {
        break;
      }
      ui.console.await_input();
    }
  }
  return keyboard_code(ui);
}

void beep(TextUi& ui) {
  if (!ui.field_settings.beep_on) {
    return;
  }
  ui.console.sound(500);
  ui.console.delay(50);
  ui.console.no_sound();
}

}  // namespace qx
