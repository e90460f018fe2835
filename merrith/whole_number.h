// The platform's conversion of typed text to a whole number: leading blanks,
// an optional sign, then decimal digits or "$" and hexadecimal digits, and
// nothing behind them. The result is a signed 32-bit number.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace qx::merrith {

// nullopt when the text is empty, has anything behind the number, or does not
// fit in 32 bits.
std::optional<int32_t> parse_whole_number(std::string_view text);

}  // namespace qx::merrith
