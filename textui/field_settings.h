// How the one-line field editor and the number entry behave: the fill character,
// which keys end an entry, the colours of field, prompt, box and messages. Set
// once at start by init_field_settings; the program changes nothing afterwards.
#pragma once

#include <bitset>
#include <cstdint>

#include "platform/console/colours.h"

namespace qx {

struct TextUi;

struct ColourPair {
  uint8_t foreground;
  uint8_t background;
  bool operator==(const ColourPair&) const = default;
};

// The kinds of field edit_field knows; the number entry uses FIELD_DIGITS.
inline constexpr int FIELD_PRINTABLE = 1;
inline constexpr int FIELD_UPPER = 2;
inline constexpr int FIELD_YES_NO = 3;
inline constexpr int FIELD_LETTERS = 4;
inline constexpr int FIELD_SIGNED = 5;
inline constexpr int FIELD_SIGNED_TOO = 6;
inline constexpr int FIELD_DECIMAL = 7;
inline constexpr int FIELD_DIGITS = 8;
inline constexpr int FIELD_MASKED = 11;

struct FieldSettings {
  uint8_t fill_char = 250;
  bool esc_allowed = true;
  bool beep_on = true;
  bool insert_default = false;
  bool cursor_at_start = false;
  bool empty_allowed = true;
  bool right_justify = false;
  bool clear_on_first_key = false;
  bool zero_as_blank = true;
  ColourPair field_colours{colour::Black, colour::LightGray};
  ColourPair prompt_colours{colour::White, colour::Black};
  ColourPair box_colours{colour::White, colour::Black};
  ColourPair message_colours{colour::LightRed, colour::Black};
  uint8_t message_row = 0;  // 0: next to the field
  std::bitset<256> exit_keys;
};

// The defaults; the message colours depend on init_video's segment.
void init_field_settings(TextUi& ui);

}  // namespace qx
