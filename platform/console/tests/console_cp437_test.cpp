// The CP437 table: one Unicode character per code, the glyphs the programs
// draw with, and the way back for typed text.
#include <gtest/gtest.h>

#include <set>

#include "platform/console/cp437.h"

namespace qx {
namespace {

// Runs the table forwards and back over its codes, compares chosen glyphs with literals, and gives
// the reverse lookup and the UTF-8 encoder characters the table does not hold.
TEST(Cp437, EveryCodeHasItsOwnCharacterAndComesBack) {
  std::set<char32_t> seen;
  // Starts at 1 because code 0 shows as a space, the character code 32 already has, and would fail
  // the uniqueness check.
  for (int code = 1; code < 256; ++code) {
    const char32_t character = cp437_to_unicode(static_cast<uint8_t>(code));
    EXPECT_TRUE(seen.insert(character).second) << "code " << code << " shares its character";
    EXPECT_GE(character, 0x20u) << "code " << code << " would be a control character";
    if (code >= 32) {
      EXPECT_EQ(unicode_to_cp437(character), code) << code;
    }
  }
  EXPECT_EQ(cp437_to_unicode(0), U' ');  // the PC shows 0 as a blank
}

struct GlyphCase {
  uint8_t code;
  char32_t character;
};

class Cp437Glyphs : public ::testing::TestWithParam<GlyphCase> {};

TEST_P(Cp437Glyphs, SpotChecks) {
  EXPECT_EQ(cp437_to_unicode(GetParam().code), GetParam().character);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Cp437Glyphs,
    ::testing::Values(GlyphCase{1, U'☺'}, GlyphCase{16, U'►'}, GlyphCase{'A', U'A'},
                      GlyphCase{127, U'⌂'}, GlyphCase{130, U'é'}, GlyphCase{176, U'░'},
                      GlyphCase{179, U'│'}, GlyphCase{191, U'┐'}, GlyphCase{196, U'─'},
                      GlyphCase{201, U'╔'}, GlyphCase{205, U'═'}, GlyphCase{188, U'╝'},
                      GlyphCase{219, U'█'}, GlyphCase{225, U'ß'}, GlyphCase{249, U'∙'},
                      GlyphCase{250, U'·'}, GlyphCase{254, U'■'}, GlyphCase{255, U'\u00A0'}));

TEST(Cp437Back, CharactersOutsideTheTableHaveNoCode) {
  EXPECT_EQ(unicode_to_cp437(U'€'), std::nullopt);
  EXPECT_EQ(unicode_to_cp437(U'\u4E2D'), std::nullopt);
  // 0x10 is also the number of code 16, whose glyph is U'►': the lookup goes by character, so the
  // bare number finds nothing.
  EXPECT_EQ(unicode_to_cp437(0x10), std::nullopt);  // control codes come as keys, not text
}

TEST(Cp437Utf8, EncodesOneTwoAndThreeByteForms) {
  // One, two, three and three bytes: 0x82 is é, 0xC9 is ╔ and 0xFE is ■.
  EXPECT_EQ(cp437_to_utf8("A\x82\xc9\xfe"), "A\xc3\xa9\xe2\x95\x94\xe2\x96\xa0");
  std::string out;
  // Lies above U+FFFF, so it needs the four-byte form, which the string above does not reach.
  append_utf8(out, U'\U0001F600');
  EXPECT_EQ(out, "\xf0\x9f\x98\x80");
}

}  // namespace
}  // namespace qx
