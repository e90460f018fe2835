// Checking and applying the eight flag codes of one flag group.
#include "merrith/flag_codes.h"

#include "platform/console/key_press.h"
#include "platform/files/dos_name.h"

namespace qx::merrith {

bool valid_flag_codes(std::string_view entry) {
  if (entry.size() != FLAG_CODE_COUNT) return false;
  for (char code : entry) {
    if (std::string_view("*-OX").find(dos_upper(code)) == std::string_view::npos) return false;
  }
  return true;
}

// The codes must have passed valid_flag_codes, because codes[k] is read without a length check; a
// group out of range throws from at().
void apply_flag_codes(SecurityFlags& flags, size_t group, std::string_view codes) {
  uint8_t& on = flags.flags_on.at(group);
  uint8_t& off = flags.flags_off.at(group);
  for (size_t k = 0; k < FLAG_CODE_COUNT; ++k) {
    // For k = 2 the mask is 0x04 and keep is 0xFB. Example: "X*O-****" on the bytes on 0x0A, off
    // 0x01 gives on 0x03, off 0x04.
    const auto mask = static_cast<uint8_t>(1u << k);
    const auto keep = static_cast<uint8_t>(~mask);
    switch (dos_upper(codes[k])) {
      case '-':
        on &= keep;
        off &= keep;
        break;
      case 'X':
        off &= keep;
        on |= mask;
        break;
      case 'O':
        on &= keep;
        off |= mask;
        break;
      default:
        break;  // '*': as the area has it
    }
  }
}

}  // namespace qx::merrith
