// Texts and attribute bytes built without touching the screen: the attribute of
// a colour pair, a run of one character, a text centred in a width, a number's
// decimal text. Texts are CP437 bytes in std::string.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

// The most characters any writing operation takes from a text.
inline constexpr int TEXT_MAX = 80;
// The capacity of a counted string.
inline constexpr int COUNTED_MAX = 255;

// Background shifted left by 4, OR foreground, kept to 8 bits.
uint8_t make_attribute(int foreground, int background);
// The first TEXT_MAX characters of the text.
std::string_view cut_text(std::string_view text);
// count copies of ch; nothing for a count below 1, at most COUNTED_MAX.
std::string repeat_char(int count, uint8_t ch);
// Exactly width characters (none for width below 1) with the text centred in
// fill; a text longer than the width keeps its middle.
std::string centre_text(std::string_view text, int width, uint8_t fill);
std::string number_text(int32_t value);

}  // namespace qx
