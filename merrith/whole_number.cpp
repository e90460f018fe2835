// Text to a signed 32-bit whole number, decimal or "$" hexadecimal.
#include "merrith/whole_number.h"

namespace qx::merrith {

namespace {

int digit_value(char ch, int base) {
  int value = 99;
  if (ch >= '0' && ch <= '9') value = ch - '0';
  if (ch >= 'A' && ch <= 'F') value = ch - 'A' + 10;
  if (ch >= 'a' && ch <= 'f') value = ch - 'a' + 10;
  return value < base ? value : -1;
}

}  // namespace

std::optional<int32_t> parse_whole_number(std::string_view text) {
  size_t at = text.find_first_not_of(' ');
  if (at == std::string_view::npos) return std::nullopt;
  const bool negative = text[at] == '-';
  if (text[at] == '-' || text[at] == '+') ++at;
  int base = 10;
  if (at < text.size() && text[at] == '$') {
    base = 16;
    ++at;
  }
  if (at >= text.size()) return std::nullopt;

  // Hexadecimal takes the full 32 bits ($FFFFFFFF is -1); decimal stays in the
  // signed range.
  const int64_t limit =
      base == 16 ? INT64_C(0xFFFFFFFF) : (negative ? INT64_C(0x80000000) : INT32_MAX);
  int64_t magnitude = 0;
  for (; at < text.size(); ++at) {
    const int digit = digit_value(text[at], base);
    if (digit < 0) return std::nullopt;
    magnitude = magnitude * base + digit;
    if (magnitude > limit) return std::nullopt;
  }
  const auto bits = static_cast<uint32_t>(negative ? -magnitude : magnitude);
  return static_cast<int32_t>(bits);
}

}  // namespace qx::merrith
