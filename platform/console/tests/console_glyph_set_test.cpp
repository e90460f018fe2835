// The glyphs a terminal is sent: UTF-8 as the code page's Unicode characters;
// outside UTF-8 the locale's one byte where it has one, else the terminal's
// line-drawing character, else ASCII; and never a byte outside ASCII that the
// locale does not have.
#include <gtest/gtest.h>

#include <string>

#include "platform/console/cp437.h"
#include "platform/console/glyph_set.h"

namespace qx {
namespace {

// xterm's description: VT100 names mapped to themselves, switched with ESC ( 0.
const std::string XTERM_PAIRS = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";

NarrowTerminal xterm_in_c_locale() { return {XTERM_PAIRS, "\x1b(0", "\x1b(B", nullptr}; }

// A Latin-1 locale: every character below 256 is its own byte.
std::optional<char> latin1_byte(char32_t character) {
  if (character < 256) return static_cast<char>(character);
  return std::nullopt;
}

TEST(GlyphSet, Utf8SendsEveryCodeAsItsUnicodeCharacter) {
  const GlyphSet glyphs;
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<uint8_t>(code);
    EXPECT_EQ(glyphs.glyph(byte).bytes, cp437_to_utf8(std::string(1, static_cast<char>(byte))));
    EXPECT_FALSE(glyphs.glyph(byte).line_drawing);
    EXPECT_EQ(glyphs.plain(byte), glyphs.glyph(byte).bytes);
  }
  EXPECT_EQ(glyphs.enter_line_drawing(), "");
}

TEST(GlyphSet, OutsideUtf8NothingButAsciiOrTheLocalesOwnBytesIsSent) {
  const NarrowTerminal without_set{"", "", "", nullptr};
  for (const NarrowTerminal& terminal : {xterm_in_c_locale(), without_set}) {
    const GlyphSet glyphs(terminal);
    for (int code = 0; code < 256; ++code) {
      const Glyph& glyph = glyphs.glyph(static_cast<uint8_t>(code));
      ASSERT_EQ(glyph.bytes.size(), 1u) << code;
      EXPECT_LT(static_cast<unsigned char>(glyph.bytes[0]), 0x80u) << code;
      EXPECT_GE(static_cast<unsigned char>(glyph.bytes[0]), 0x20u) << code;
      const std::string& plain = glyphs.plain(static_cast<uint8_t>(code));
      ASSERT_EQ(plain.size(), 1u) << code;
      EXPECT_TRUE(plain[0] >= 0x20 && plain[0] < 0x7F) << code;
    }
  }
}

struct NarrowCase {
  const char* what;
  uint8_t code;
  std::string with_set;   // the bytes on xterm in the C locale
  bool line_drawing;      // whether those come from the line-drawing set
  std::string in_ascii;   // the bytes without a line-drawing set, and plain()
  std::string in_latin1;  // the bytes on xterm in a Latin-1 locale
};

TEST(GlyphSet, EachCodeFindsTheBestStandInTheTerminalHas) {
  const NarrowCase cases[] = {
      {"a letter", 'A', "A", false, "A", "A"},
      {"code 0, a blank", 0, " ", false, " ", " "},
      {"single corner", 218, "l", true, "+", "l"},
      {"single line", 196, "q", true, "-", "q"},
      {"single upright", 179, "x", true, "|", "x"},
      {"double corner", 201, "l", true, "+", "l"},
      {"double line", 205, "q", true, "=", "q"},
      {"double upright", 186, "x", true, "|", "x"},
      {"cross", 197, "n", true, "+", "n"},
      {"shade", 177, "a", true, "#", "a"},
      {"full block, not in xterm's set", 219, "#", false, "#", "#"},
      {"small square", 254, "*", false, "*", "*"},
      {"middle dot, the field filler", 250, "~", true, ".", "\xB7"},
      {"degree sign", 248, "f", true, "o", "\xB0"},
      {"arrow up, not in xterm's set", 24, "^", false, "^", "^"},
      {"e acute", 130, "e", false, "e", "\xE9"},
      {"N tilde", 165, "N", false, "N", "\xD1"},
      {"no-break space", 255, " ", false, " ", "\xA0"},
      {"a smiley", 1, "?", false, "?", "?"},
      {"greek alpha", 224, "?", false, "?", "?"},
  };
  const GlyphSet xterm(xterm_in_c_locale());
  const GlyphSet ascii(NarrowTerminal{"", "", "", nullptr});
  NarrowTerminal latin1_terminal = xterm_in_c_locale();
  latin1_terminal.locale_byte = latin1_byte;
  const GlyphSet latin1(latin1_terminal);
  for (const NarrowCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(xterm.glyph(c.code).bytes, c.with_set);
    EXPECT_EQ(xterm.glyph(c.code).line_drawing, c.line_drawing);
    EXPECT_EQ(xterm.plain(c.code), c.in_ascii);
    EXPECT_EQ(ascii.glyph(c.code).bytes, c.in_ascii);
    EXPECT_FALSE(ascii.glyph(c.code).line_drawing);
    EXPECT_EQ(latin1.glyph(c.code).bytes, c.in_latin1);
  }
}

TEST(GlyphSet, TheTerminalsOwnCharacterForANameIsSent) {
  // rxvt's description names the arrows by other characters, and the block.
  const GlyphSet rxvt(NarrowTerminal{"+C,D-A.B0E``aaqqxxll", "\x1b(0", "\x1b(B", nullptr});
  EXPECT_EQ(rxvt.glyph(24).bytes, "A");   // arrow up: VT100 '-'
  EXPECT_EQ(rxvt.glyph(219).bytes, "E");  // full block: VT100 '0'
  EXPECT_TRUE(rxvt.glyph(219).line_drawing);
  EXPECT_EQ(rxvt.glyph(196).bytes, "q");
  // A name the description leaves out falls back to ASCII.
  EXPECT_EQ(rxvt.glyph(191).bytes, "+");
  EXPECT_FALSE(rxvt.glyph(191).line_drawing);
}

}  // namespace
}  // namespace qx
