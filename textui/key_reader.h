// The one key reader of the toolkit: keyboard and mouse folded into one stream
// of one-byte key codes. A plain key is its character; an extended key is 128
// plus its scan code (scan codes 80-8C hexadecimal: the scan code plus 6); the
// mouse pushed away from the middle of the screen or a button pressed gives
// codes 128-133, which stand for the same values of extended keys.
#pragma once

#include <cstdint>
#include <optional>

#include "textui/text_ui.h"

namespace qx {

inline constexpr uint8_t KEY_BACKSPACE = 8;
inline constexpr uint8_t KEY_ENTER = 13;
inline constexpr uint8_t KEY_ESC = 27;
inline constexpr uint8_t KEY_MOUSE_UP = 128;
inline constexpr uint8_t KEY_MOUSE_DOWN = 129;
inline constexpr uint8_t KEY_MOUSE_LEFT = 130;
inline constexpr uint8_t KEY_MOUSE_RIGHT = 131;
inline constexpr uint8_t KEY_RIGHT_BUTTON = 132;
inline constexpr uint8_t KEY_LEFT_BUTTON = 133;
inline constexpr uint8_t KEY_ALT_D = 160;
inline constexpr uint8_t KEY_F1 = 187;
inline constexpr uint8_t KEY_F10 = 196;
inline constexpr uint8_t KEY_HOME = 199;
inline constexpr uint8_t KEY_UP = 200;
inline constexpr uint8_t KEY_PGUP = 201;
inline constexpr uint8_t KEY_LEFT = 203;
inline constexpr uint8_t KEY_RIGHT = 205;
inline constexpr uint8_t KEY_END = 207;
inline constexpr uint8_t KEY_DOWN = 208;
inline constexpr uint8_t KEY_PGDN = 209;
inline constexpr uint8_t KEY_INS = 210;
inline constexpr uint8_t KEY_DEL = 211;

// The key code of an extended key's scan code; nothing for the scan codes the
// reader drops.
std::optional<uint8_t> extended_key_code(uint8_t scan_code);

// Waits for the next key code: a mouse push or button first, else the keyboard.
uint8_t get_key(TextUi& ui);

// A tone of 500 Hz for 50 ms, when the field settings allow beeps.
void beep(TextUi& ui);

}  // namespace qx
