// Every key code the programs compare against, named once: the characters of the
// plain keys that act as commands, and the PC scan codes of the extended keys
// (the second code after a 0). The terminal's key table, the toolkit's key
// reader and every program speak in these names.
#pragma once

#include <cstdint>

namespace qx {

namespace key {
inline constexpr uint8_t Backspace = 8, Tab = 9, Enter = 13, Esc = 27, Space = 32;
}  // namespace key

namespace scan {
inline constexpr uint8_t F1 = 59, F2 = 60, F3 = 61, F4 = 62, F5 = 63, F6 = 64, F7 = 65, F8 = 66,
                         F9 = 67, F10 = 68, F11 = 133, F12 = 134;
inline constexpr uint8_t Home = 71, Up = 72, PgUp = 73, Left = 75, Right = 77, End = 79, Down = 80,
                         PgDn = 81, Ins = 82, Del = 83, CtrlLeft = 115, CtrlRight = 116;
inline constexpr uint8_t ShiftTab = 15;
// Alt with a letter, in the order of the letters.
inline constexpr uint8_t AltA = 30, AltB = 48, AltC = 46, AltD = 32, AltE = 18, AltF = 33,
                         AltG = 34, AltH = 35, AltI = 23, AltJ = 36, AltK = 37, AltL = 38,
                         AltM = 50, AltN = 49, AltO = 24, AltP = 25, AltQ = 16, AltR = 19,
                         AltS = 31, AltT = 20, AltU = 22, AltV = 47, AltW = 17, AltX = 45,
                         AltY = 21, AltZ = 44;
}  // namespace scan

}  // namespace qx
