// What the renderer sends a terminal for each CP437 code. In a UTF-8 locale
// every code is its Unicode character, the exact picture. A terminal whose
// locale's character set is not UTF-8 gets, as mc and htop give it: the
// character in the locale's own one-byte encoding where it has it (a Latin-1
// terminal shows the accented letters), else the terminal's line-drawing set
// (terminfo acsc) for the lines, corners, shades and arrows, else plain ASCII
// ('+', '-', '|', '#', the letter without its accent, '?').
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace qx {

struct Glyph {
  std::string bytes;
  bool line_drawing = false;  // a character of the terminal's line-drawing set
};

// What a terminal outside UTF-8 offers. An empty enter_line_drawing means the
// terminal has no line-drawing set.
struct NarrowTerminal {
  std::string line_drawing_pairs;  // terminfo acsc: the VT100 name, then the terminal's character
  std::string enter_line_drawing;  // smacs
  std::string leave_line_drawing;  // rmacs
  // The locale's one byte for a character, when it has one.
  std::function<std::optional<char>(char32_t)> locale_byte;
};

class GlyphSet {
 public:
  GlyphSet();  // UTF-8
  explicit GlyphSet(const NarrowTerminal& terminal);

  const Glyph& glyph(uint8_t code) const { return glyphs_[code]; }
  // The code outside the line-drawing set: for text printed on the terminal's
  // normal screen, where no set is switched.
  const std::string& plain(uint8_t code) const { return plain_[code]; }
  const std::string& enter_line_drawing() const { return enter_; }
  const std::string& leave_line_drawing() const { return leave_; }

 private:
  std::array<Glyph, 256> glyphs_;
  std::array<std::string, 256> plain_;
  std::string enter_;
  std::string leave_;
};

}  // namespace qx
