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

// The kinds of field edit_field knows; the number entry uses digits. The
// numbers are the toolkit's own, and their order counts: the kinds after
// letters are the numeric ones, which a right-justified field aligns.
enum class FieldKind : uint8_t {
  printable = 1,
  upper = 2,
  yes_no = 3,
  letters = 4,
  signed_number = 5,
  signed_number_too = 6,
  decimal = 7,
  digits = 8,
  masked = 11,
};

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
