// A key as the console delivers it: a plain character, or an extended key that
// arrives as 0 followed by its PC scan code. Named keys (Key::Down, Key::AltM,
// Key::F1 ...) are what test scripts and the terminal's key table speak in.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/console.h"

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
  static const Key CtrlLeft, CtrlRight;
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

inline constexpr Key Key::Enter = Key::character(13), Key::Esc = Key::character(27),
                     Key::Backspace = Key::character(8), Key::Tab = Key::character(9),
                     Key::Space = Key::character(' ');
inline constexpr Key Key::Up = Key::extended(scan::Up), Key::Down = Key::extended(scan::Down),
                     Key::Left = Key::extended(scan::Left), Key::Right = Key::extended(scan::Right),
                     Key::Home = Key::extended(scan::Home), Key::End = Key::extended(scan::End),
                     Key::PgUp = Key::extended(scan::PgUp), Key::PgDn = Key::extended(scan::PgDn),
                     Key::Ins = Key::extended(scan::Ins), Key::Del = Key::extended(scan::Del),
                     Key::CtrlLeft = Key::extended(scan::CtrlLeft),
                     Key::CtrlRight = Key::extended(scan::CtrlRight);
inline constexpr Key Key::F1 = Key::extended(scan::F1), Key::F2 = Key::extended(scan::F2),
                     Key::F3 = Key::extended(scan::F3), Key::F4 = Key::extended(scan::F4),
                     Key::F5 = Key::extended(scan::F5), Key::F6 = Key::extended(scan::F6),
                     Key::F7 = Key::extended(scan::F7), Key::F8 = Key::extended(scan::F8),
                     Key::F9 = Key::extended(scan::F9), Key::F10 = Key::extended(scan::F10),
                     Key::F11 = Key::extended(scan::F11), Key::F12 = Key::extended(scan::F12);
// PC scan codes of the letter keys with Alt held.
inline constexpr Key Key::AltA = Key::extended(30), Key::AltB = Key::extended(48),
                     Key::AltC = Key::extended(46), Key::AltD = Key::extended(32),
                     Key::AltE = Key::extended(18), Key::AltF = Key::extended(33),
                     Key::AltG = Key::extended(34), Key::AltH = Key::extended(35),
                     Key::AltI = Key::extended(23), Key::AltJ = Key::extended(36),
                     Key::AltK = Key::extended(37), Key::AltL = Key::extended(38),
                     Key::AltM = Key::extended(50), Key::AltN = Key::extended(49),
                     Key::AltO = Key::extended(24), Key::AltP = Key::extended(25),
                     Key::AltQ = Key::extended(16), Key::AltR = Key::extended(19),
                     Key::AltS = Key::extended(31), Key::AltT = Key::extended(20),
                     Key::AltU = Key::extended(22), Key::AltV = Key::extended(47),
                     Key::AltW = Key::extended(17), Key::AltX = Key::extended(45),
                     Key::AltY = Key::extended(21), Key::AltZ = Key::extended(44);

}  // namespace qx
