// DOS packed date and time <-> host time. The packed form holds local time:
// date in the high word (bits 9-15 year - 1980, 5-8 month, 0-4 day), time in the
// low word (bits 11-15 hour, 5-10 minute, 0-4 seconds / 2).
#pragma once

#include <cstdint>
#include <ctime>

namespace qx {

// Times before 1980 become 1 January 1980 00:00:00, times after 2107 the last
// second the form can hold; odd seconds round down.
uint32_t pack_dos_time(std::time_t time);
std::time_t unpack_dos_time(uint32_t dos_time);

}  // namespace qx
