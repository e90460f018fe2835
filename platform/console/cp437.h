// Code page 437, the PC's character set, and Unicode: every one of the 256
// codes shows as one Unicode character (control codes as the PC's glyphs, 0 as
// a blank), and typed Unicode characters find their CP437 code when it has one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qx {

// The small filled square: the programs' progress blocks and masked letters.
inline constexpr uint8_t CP437_SMALL_SQUARE = 254;

char32_t cp437_to_unicode(uint8_t code);
// The CP437 code of a character from 32 upwards; nothing when CP437 lacks it.
std::optional<uint8_t> unicode_to_cp437(char32_t character);

// Appends the UTF-8 form of a character.
void append_utf8(std::string& out, char32_t character);
// CP437 bytes as UTF-8 text.
std::string cp437_to_utf8(std::string_view text);

}  // namespace qx
