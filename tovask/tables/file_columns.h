// The texts of the file list's columns that are more than a number: a DOS date
// as 15-Mar-95, and the download count with its leading zeros. (The flag letters
// come from the HDR record's own flag_text.)
#pragma once

#include <cstdint>
#include <string>

namespace qx::tovask {

// Day, month name and two-digit year of the date half of a DOS packed date and
// time; "01-Jan-80" for a month outside 1-12 or a day outside 1-31.
std::string date_text(uint32_t dos_date_time);

// At least 4 digits: 7 gives 0007, 12345 stays 12345.
std::string download_count_text(uint16_t count);

}  // namespace qx::tovask
