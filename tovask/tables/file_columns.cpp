/*
 * Turns a packed DOS date and a download count into short column texts with snprintf.
 */
#include "tovask/tables/file_columns.h"

#include <array>
#include <cstdio>

#include "platform/files/dos_date.h"

namespace qx::tovask {

namespace {

constexpr std::array<const char*, 12> MONTH_NAMES = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

}  // namespace

std::string date_text(uint32_t dos_date_time) {
  const DosDateTime date = unpack_dos_date_time(dos_date_time);
  // This also guards the MONTH_NAMES index: month 0 would give -1, which as a size_t lies far past
  // the array.
  if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) return "01-Jan-80";
  // Years from 2000 lose the first digit of year - 1900, so 2003 reads 03.
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%s-%02d", date.day,
                MONTH_NAMES[static_cast<size_t>(date.month - 1)], (date.year - 1900) % 100);
  return text;
}

std::string download_count_text(uint16_t count) {
  char text[8];
  // The 4 is a minimum width, not a limit: 65535 prints all five digits and fits the buffer.
  std::snprintf(text, sizeof text, "%04u", static_cast<unsigned>(count));
  return text;
}

}  // namespace qx::tovask
