// Names of keys and the Alt-letter scan codes, one table for both.
#include "platform/console/keys.h"

#include <array>

namespace qx {

namespace {

// Turns keys into text and letters into Alt scan codes from one table. key_name searches it by
// whole key and falls back to a quoted character or a number; alt_letter_scan computes a position
// instead, so it alone depends on the order of the rows.
struct NamedKey {
  Key key;
  const char* name;
};

constexpr std::array<NamedKey, 55> NAMED_KEYS{{
    {Key::Enter, "Enter"},
    {Key::Esc, "Esc"},
    {Key::Backspace, "Backspace"},
    {Key::Tab, "Tab"},
    {Key::Space, "Space"},
    {Key::Up, "Up"},
    {Key::Down, "Down"},
    {Key::Left, "Left"},
    {Key::Right, "Right"},
    {Key::Home, "Home"},
    {Key::End, "End"},
    {Key::PgUp, "PgUp"},
    {Key::PgDn, "PgDn"},
    {Key::Ins, "Ins"},
    {Key::Del, "Del"},
    {Key::CtrlLeft, "CtrlLeft"},
    {Key::CtrlRight, "CtrlRight"},
    {Key::F1, "F1"},
    {Key::F2, "F2"},
    {Key::F3, "F3"},
    {Key::F4, "F4"},
    {Key::F5, "F5"},
    {Key::F6, "F6"},
    {Key::F7, "F7"},
    {Key::F8, "F8"},
    {Key::F9, "F9"},
    {Key::F10, "F10"},
    {Key::F11, "F11"},
    {Key::F12, "F12"},
    // The Alt letters in alphabetical order: alt_letter_scan indexes them.
    {Key::AltA, "AltA"},
    {Key::AltB, "AltB"},
    {Key::AltC, "AltC"},
    {Key::AltD, "AltD"},
    {Key::AltE, "AltE"},
    {Key::AltF, "AltF"},
    {Key::AltG, "AltG"},
    {Key::AltH, "AltH"},
    {Key::AltI, "AltI"},
    {Key::AltJ, "AltJ"},
    {Key::AltK, "AltK"},
    {Key::AltL, "AltL"},
    {Key::AltM, "AltM"},
    {Key::AltN, "AltN"},
    {Key::AltO, "AltO"},
    {Key::AltP, "AltP"},
    {Key::AltQ, "AltQ"},
    {Key::AltR, "AltR"},
    {Key::AltS, "AltS"},
    {Key::AltT, "AltT"},
    {Key::AltU, "AltU"},
    {Key::AltV, "AltV"},
    {Key::AltW, "AltW"},
    {Key::AltX, "AltX"},
    {Key::AltY, "AltY"},
    {Key::AltZ, "AltZ"},
}};
// Rows before AltA: 5 plain keys, 12 cursor and editing keys, 12 function keys. A row added above
// the Alt letters must raise this number, or letters pick up wrong scan codes.
constexpr size_t FIRST_ALT_LETTER = 29;

}  // namespace

std::optional<uint8_t> alt_letter_scan(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  // 'm' becomes 'M', 12 letters after 'A', so row 41 gives AltM, scan code 50.
  return NAMED_KEYS[FIRST_ALT_LETTER + static_cast<size_t>(letter - 'A')].key.scan;
}

std::string key_name(Key key) {
  for (const NamedKey& named : NAMED_KEYS) {
    // Character 'H' and the scan code of Up are both 72; comparing both fields keeps them apart.
    if (named.key == key) return named.name;
  }
  if (!key.is_extended() && key.ch > ' ' && key.ch < 127) {
    return std::string{'\'', static_cast<char>(key.ch), '\''};
  }
  // Appended, not "#" + std::string: GCC 12 at -O3 warns falsely (-Wrestrict) on that.
  std::string name = key.is_extended() ? "#0+" : "#";
  // The uint8_t is promoted to int, so digits are appended: extended scan code 15, which has no
  // row, gives "#0+15".
  name += std::to_string(key.is_extended() ? key.scan : key.ch);
  return name;
}

}  // namespace qx
