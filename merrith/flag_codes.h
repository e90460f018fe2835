// Flag codes, one per flag of a group: "*" leaves the flag as it is, "-" lets
// it be on or off, "X" requires it on, "O" requires it off.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/area_record.h"

namespace qx::merrith {

inline constexpr size_t FLAG_CODE_COUNT = 8;

// Exactly eight characters, each (upper-cased) one of "*", "-", "O", "X".
bool valid_flag_codes(std::string_view entry);

// Applies valid codes (either case) to group `group` (0 = A ... 3 = D) of the
// flags: code k changes only bit k-1 of that group's two bytes.
void apply_flag_codes(SecurityFlags& flags, size_t group, std::string_view codes);

}  // namespace qx::merrith
