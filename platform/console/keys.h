// A key as the console delivers it: a plain character, or an extended key that
// arrives as 0 followed by its PC scan code. The one key type of the programs,
// their test scripts and the terminal's key table; named keys (Key::Down,
// Key::AltM, Key::F1 ...) are compared against whole, never by scan code alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/console/key_codes.h"

namespace qx {

struct Key {
  uint8_t ch = 0;    // the character; 0 for an extended key
  uint8_t scan = 0;  // the scan code of an extended key

  constexpr Key() = default;
  constexpr Key(char c) : ch(static_cast<uint8_t>(c)) {}  // NOLINT: keys read as characters
  static constexpr Key character(uint8_t c) { return Key(0, c, 0); }
  static constexpr Key extended(uint8_t scan_code) { return Key(0, 0, scan_code); }

  bool is_extended() const { return ch == 0; }
  bool operator==(const Key&) const = default;

  static const Key Enter, Esc, Backspace, Tab, Space;
  static const Key Up, Down, Left, Right, Home, End, PgUp, PgDn, Ins, Del;
  static const Key CtrlLeft, CtrlRight, ShiftTab;
  static const Key F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12;
  static const Key AltA, AltB, AltC, AltD, AltE, AltF, AltG, AltH, AltI, AltJ, AltK, AltL, AltM,
      AltN, AltO, AltP, AltQ, AltR, AltS, AltT, AltU, AltV, AltW, AltX, AltY, AltZ;

 private:
  constexpr Key(int, uint8_t c, uint8_t s) : ch(c), scan(s) {}
};

// The PC scan code of Alt with a letter (either case); nothing for other keys.
std::optional<uint8_t> alt_letter_scan(char letter);

// A readable name for messages: "Down", "AltM", "'t'", "#200".
std::string key_name(Key key);

inline constexpr Key Key::Enter = Key::character(key::Enter), Key::Esc = Key::character(key::Esc),
                     Key::Backspace = Key::character(key::Backspace),
                     Key::Tab = Key::character(key::Tab), Key::Space = Key::character(key::Space);
inline constexpr Key Key::Up = Key::extended(scan::Up), Key::Down = Key::extended(scan::Down),
                     Key::Left = Key::extended(scan::Left), Key::Right = Key::extended(scan::Right),
                     Key::Home = Key::extended(scan::Home), Key::End = Key::extended(scan::End),
                     Key::PgUp = Key::extended(scan::PgUp), Key::PgDn = Key::extended(scan::PgDn),
                     Key::Ins = Key::extended(scan::Ins), Key::Del = Key::extended(scan::Del),
                     Key::CtrlLeft = Key::extended(scan::CtrlLeft),
                     Key::CtrlRight = Key::extended(scan::CtrlRight),
                     Key::ShiftTab = Key::extended(scan::ShiftTab);
inline constexpr Key Key::F1 = Key::extended(scan::F1), Key::F2 = Key::extended(scan::F2),
                     Key::F3 = Key::extended(scan::F3), Key::F4 = Key::extended(scan::F4),
                     Key::F5 = Key::extended(scan::F5), Key::F6 = Key::extended(scan::F6),
                     Key::F7 = Key::extended(scan::F7), Key::F8 = Key::extended(scan::F8),
                     Key::F9 = Key::extended(scan::F9), Key::F10 = Key::extended(scan::F10),
                     Key::F11 = Key::extended(scan::F11), Key::F12 = Key::extended(scan::F12);
inline constexpr Key Key::AltA = Key::extended(scan::AltA),
                     Key::AltB = Key::extended(scan::AltB),
                     Key::AltC = Key::extended(scan::AltC),
                     Key::AltD = Key::extended(scan::AltD),
                     Key::AltE = Key::extended(scan::AltE),
                     Key::AltF = Key::extended(scan::AltF),
                     Key::AltG = Key::extended(scan::AltG),
                     Key::AltH = Key::extended(scan::AltH),
                     Key::AltI = Key::extended(scan::AltI),
                     Key::AltJ = Key::extended(scan::AltJ),
                     Key::AltK = Key::extended(scan::AltK),
                     Key::AltL = Key::extended(scan::AltL),
                     Key::AltM = Key::extended(scan::AltM),
                     Key::AltN = Key::extended(scan::AltN),
                     Key::AltO = Key::extended(scan::AltO),
                     Key::AltP = Key::extended(scan::AltP),
                     Key::AltQ = Key::extended(scan::AltQ),
                     Key::AltR = Key::extended(scan::AltR),
                     Key::AltS = Key::extended(scan::AltS),
                     Key::AltT = Key::extended(scan::AltT),
                     Key::AltU = Key::extended(scan::AltU),
                     Key::AltV = Key::extended(scan::AltV),
                     Key::AltW = Key::extended(scan::AltW),
                     Key::AltX = Key::extended(scan::AltX),
                     Key::AltY = Key::extended(scan::AltY),
                     Key::AltZ = Key::extended(scan::AltZ);

}  // namespace qx
