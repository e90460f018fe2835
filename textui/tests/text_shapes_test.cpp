// Attribute bytes, repeated characters, centred texts and number texts.
#include <gtest/gtest.h>

#include <string>

#include "textui/text_shapes.h"

namespace qx {
namespace {

// Checks the helpers that build attribute bytes and texts, as tables of inputs and exact results.
// They work on plain values, so no console or fixture is needed. An attribute is background times
// 16 plus foreground: 15 on 4 gives 0x4F. Background 8 gives 0x8F, so its high bit is kept.
TEST(MakeAttribute, PutsBackgroundInTheHighNibble) {
  struct Case {
    int foreground, background;
    uint8_t expected;
  };
  for (const Case& c : {Case{15, 4, 0x4F}, Case{0, 7, 0x70}, Case{7, 0, 0x07}, Case{12, 0, 0x0C},
                        Case{15, 8, 0x8F}, Case{14, 1, 0x1E}}) {
    EXPECT_EQ(make_attribute(c.foreground, c.background), c.expected)
        << c.foreground << "," << c.background;
  }
}

// A text that is too long loses characters at both ends: "abcde" in 2 drops three, one on the left
// and two on the right. A width of zero or less gives an empty string.
TEST(CentreText, CentresOrKeepsTheMiddle) {
  struct Case {
    std::string text;
    int width;
    char fill;
    std::string expected;
  };
  const std::string forty(40, 'm');
  const Case cases[] = {
      {forty, 80, ' ', std::string(20, ' ') + forty + std::string(20, ' ')},
      {"abcde", 2, ' ', "bc"},             // the text's 2nd and 3rd characters
      {"abcdef", 3, ' ', "bcd"},           // odd cut: the extra goes from the right
      {"abc", 6, '.', ".abc.."},           // odd spare: the extra fill on the right
      {"abc", 3, '.', "abc"},
      {"", 4, '-', "----"},
      {"abc", 0, ' ', ""},
      {"abc", -3, ' ', ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centre_text(c.text, c.width, static_cast<uint8_t>(c.fill)), c.expected)
        << c.text << " in " << c.width;
  }
}

TEST(RepeatChar, GivesCountCopies) {
  EXPECT_EQ(repeat_char(3, 'x'), "xxx");
  EXPECT_EQ(repeat_char(0, 'x'), "");
  EXPECT_EQ(repeat_char(-2, 'x'), "");
  EXPECT_EQ(repeat_char(80, 250), std::string(80, static_cast<char>(250)));
  // Long counts are capped at COUNTED_MAX without an error.
  EXPECT_EQ(repeat_char(1000, 'x').size(), size_t{COUNTED_MAX});
}

TEST(NumberText, IsPlainDecimal) {
  EXPECT_EQ(number_text(0), "0");
  EXPECT_EQ(number_text(1000), "1000");
  EXPECT_EQ(number_text(-5), "-5");
  EXPECT_EQ(number_text(2147483647), "2147483647");
  // Written as a subtraction because 2147483648 does not fit a 32-bit int.
  EXPECT_EQ(number_text(-2147483647 - 1), "-2147483648");
}

TEST(CutText, KeepsTheFirst80Characters) {
  const std::string long_text = std::string(80, 'a') + "bcd";
  EXPECT_EQ(cut_text(long_text), std::string(80, 'a'));
  // A short text comes back unpadded, unlike with centre_text.
  EXPECT_EQ(cut_text("short"), "short");
}

}  // namespace
}  // namespace qx
