// The one key reader of the toolkit: keyboard and mouse folded into one stream
// of one-byte key codes. A plain key is its character (key::Enter, key::Esc,
// key::Backspace ...); an extended key is 128 plus its scan code (scan codes
// 80-8C hexadecimal: the scan code plus 6); the mouse pushed away from the middle
// of the screen or a button pressed gives codes 128-133, which stand for the
// same values of extended keys.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/console/key_codes.h"
#include "textui/text_ui.h"

namespace qx {

// The toolkit's code of an extended key that becomes 128 plus its scan code.
constexpr uint8_t high_key_code(uint8_t scan_code) {
  return static_cast<uint8_t>(128 + scan_code);
}

// The mouse's own codes.
inline constexpr uint8_t KEY_MOUSE_UP = 128;
inline constexpr uint8_t KEY_MOUSE_DOWN = 129;
inline constexpr uint8_t KEY_MOUSE_LEFT = 130;
inline constexpr uint8_t KEY_MOUSE_RIGHT = 131;
inline constexpr uint8_t KEY_RIGHT_BUTTON = 132;
inline constexpr uint8_t KEY_LEFT_BUTTON = 133;
// The extended keys the field editor acts on.
inline constexpr uint8_t KEY_ALT_D = high_key_code(scan::AltD);
inline constexpr uint8_t KEY_HOME = high_key_code(scan::Home);
inline constexpr uint8_t KEY_LEFT = high_key_code(scan::Left);
inline constexpr uint8_t KEY_RIGHT = high_key_code(scan::Right);
inline constexpr uint8_t KEY_END = high_key_code(scan::End);
inline constexpr uint8_t KEY_INS = high_key_code(scan::Ins);
inline constexpr uint8_t KEY_DEL = high_key_code(scan::Del);

// The key code of an extended key's scan code; nothing for the scan codes the
// reader drops.
std::optional<uint8_t> extended_key_code(uint8_t scan_code);

// Waits for the next key code: a mouse push or button first, else the keyboard.
uint8_t get_key(TextUi& ui);

// A tone of 500 Hz for 50 ms, when the field settings allow beeps.
void beep(TextUi& ui);

}  // namespace qx
