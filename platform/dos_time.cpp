// Conversion between DOS packed local time and host time_t.
#include "platform/dos_time.h"

namespace qx {
namespace {

// Packs a time into 32 bits, date in the upper half and time in the lower, and unpacks it again,
// both in the host's local time zone. Times outside the years the format can hold go to its
// nearest end, and odd seconds lose one.
constexpr int DOS_FIRST_YEAR = 1980;
// The year has 7 bits, so it ends at 1980 + 127 = 2107.
constexpr int DOS_LAST_YEAR = DOS_FIRST_YEAR + 127;

uint32_t pack_fields(int year, int month, int day, int hour, int minute, int second) {
  // 15 March 2024 gives 44 << 9 | 3 << 5 | 15 = 22639.
  const auto date = static_cast<uint32_t>(((year - DOS_FIRST_YEAR) << 9) | (month << 5) | day);
  const auto time = static_cast<uint32_t>((hour << 11) | (minute << 5) | (second / 2));
  return (date << 16) | time;
}

}  // namespace

uint32_t pack_dos_time(std::time_t time) {
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return pack_fields(DOS_FIRST_YEAR, 1, 1, 0, 0, 0);
  const int year = local.tm_year + 1900;
  if (year < DOS_FIRST_YEAR) return pack_fields(DOS_FIRST_YEAR, 1, 1, 0, 0, 0);
  if (year > DOS_LAST_YEAR) return pack_fields(DOS_LAST_YEAR, 12, 31, 23, 59, 58);
  // A leap second (60) would overflow the 5-bit field.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return pack_fields(year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second);
}

std::time_t unpack_dos_time(uint32_t dos_time) {
  const uint32_t date = dos_time >> 16;
  const uint32_t time = dos_time & 0xFFFF;
  std::tm local{};
  // std::tm counts years from 1900 and months from 0.
  local.tm_year = static_cast<int>(date >> 9) + DOS_FIRST_YEAR - 1900;
  local.tm_mon = static_cast<int>((date >> 5) & 0x0F) - 1;
  local.tm_mday = static_cast<int>(date & 0x1F);
  local.tm_hour = static_cast<int>(time >> 11);
  local.tm_min = static_cast<int>((time >> 5) & 0x3F);
  local.tm_sec = static_cast<int>(time & 0x1F) * 2;
  local.tm_isdst = -1;  // let the host decide whether summer time applied then
  return std::mktime(&local);
}

}  // namespace qx
