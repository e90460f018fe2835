// The sixteen colours of the DOS text palette by name, so that a screen's colour
// pair reads as what the operator sees: set_colors(colour::Yellow, colour::Blue).
// A foreground of 16 or more is the colour 16 below it, blinking.
#pragma once

#include <cstdint>

namespace qx::colour {

inline constexpr int Black = 0, Blue = 1, Green = 2, Cyan = 3, Red = 4, Magenta = 5, Brown = 6,
                     LightGray = 7, DarkGray = 8, LightBlue = 9, LightGreen = 10, LightCyan = 11,
                     LightRed = 12, LightMagenta = 13, Yellow = 14, White = 15;

// The foreground number that shows `foreground` blinking.
constexpr int blinking(int foreground) {
  return foreground + 16;
}

// The bits of a cell's attribute byte (background x 16 + foreground), as text
// screen memory holds it: the top bit blinks, the fourth brightens.
inline constexpr uint8_t BLINK_BIT = 0x80, BRIGHT_BIT = 0x08;
inline constexpr uint8_t BACKGROUND_BITS = 0x70, FOREGROUND_BITS = 0x0F;

}  // namespace qx::colour
