// DOS packed date and time: 32 bits, date in the high word (bits 9-15 year - 1980,
// 5-8 month, 0-4 day), time in the low word (bits 11-15 hour, 5-10 minute, 0-4
// seconds / 2).
#pragma once

#include <cstdint>

namespace qx {

struct DosDateTime {
  int year = 1980;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;  // stored in 2-second steps: an odd second reads back one lower
  bool operator==(const DosDateTime&) const = default;
};

constexpr uint32_t pack_dos_date_time(const DosDateTime& when) {
  const auto field = [](int value, int bits) {
    return static_cast<uint32_t>(value) & ((1U << bits) - 1);
  };
  const uint32_t date =
      (field(when.year - 1980, 7) << 9) | (field(when.month, 4) << 5) | field(when.day, 5);
  const uint32_t time =
      (field(when.hour, 5) << 11) | (field(when.minute, 6) << 5) | field(when.second / 2, 5);
  return (date << 16) | time;
}

constexpr DosDateTime unpack_dos_date_time(uint32_t packed) {
  const uint32_t date = packed >> 16;
  const uint32_t time = packed & 0xFFFF;
  return DosDateTime{
      .year = static_cast<int>(date >> 9) + 1980,
      .month = static_cast<int>((date >> 5) & 0x0F),
      .day = static_cast<int>(date & 0x1F),
      .hour = static_cast<int>(time >> 11),
      .minute = static_cast<int>((time >> 5) & 0x3F),
      .second = static_cast<int>(time & 0x1F) * 2,
  };
}

}  // namespace qx
