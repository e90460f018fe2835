// Conversion between DOS packed local time and host time_t.
#include "platform/files/dos_time.h"

#include "platform/files/dos_date.h"

namespace qx {
namespace {

constexpr int DOS_FIRST_YEAR = 1980;
constexpr int DOS_LAST_YEAR = DOS_FIRST_YEAR + 127;
constexpr DosDateTime DOS_FIRST_MOMENT{};
constexpr DosDateTime DOS_LAST_MOMENT{DOS_LAST_YEAR, 12, 31, 23, 59, 58};

}  // namespace

uint32_t pack_dos_time(std::time_t time) {
  std::tm local{};
  if (localtime_r(&time, &local) == nullptr) return pack_dos_date_time(DOS_FIRST_MOMENT);
  const int year = local.tm_year + 1900;
  if (year < DOS_FIRST_YEAR) return pack_dos_date_time(DOS_FIRST_MOMENT);
  if (year > DOS_LAST_YEAR) return pack_dos_date_time(DOS_LAST_MOMENT);
  // A leap second (60) would overflow the 5-bit field.
  const int second = local.tm_sec > 59 ? 59 : local.tm_sec;
  return pack_dos_date_time(
      {year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, second});
}

std::time_t unpack_dos_time(uint32_t dos_time) {
  const DosDateTime when = unpack_dos_date_time(dos_time);
  std::tm local{};
  local.tm_year = when.year - 1900;
  local.tm_mon = when.month - 1;
  local.tm_mday = when.day;
  local.tm_hour = when.hour;
  local.tm_min = when.minute;
  local.tm_sec = when.second;
  local.tm_isdst = -1;  // let the host decide whether summer time applied then
  return std::mktime(&local);
}

}  // namespace qx
