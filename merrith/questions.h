// The change menu's questions, asked on row 23 in white on black. Each keeps
// asking until it has a valid answer; none of them opens a file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/console/console.h"

namespace qx::merrith {

inline constexpr int QUESTION_ROW = 23;

// Cursor to column 1 of the question row, row cleared, colour (15, 0).
void start_question(Console& console);

// Reads keys until ENTER, Y or N and echoes the answer; true for ENTER and Y.
bool read_yes_no(Console& console);
// `question` + "? (Y/n) : ", then read_yes_no.
bool ask_yes_no(Console& console, std::string_view question);

// A group number for a 16-bit field: a whole number that does not start with
// "-" or a blank. Other entries clear the line and ask again; a number the field
// cannot hold is refused with a beep.
uint16_t ask_group(Console& console, std::string_view prompt);

// `text` + "? (low-high) : "; entries that are not a whole number, start with
// "-" or a blank, or lie outside the range are refused with a beep.
int32_t ask_number(Console& console, std::string_view text, int32_t lowest, int32_t highest);

// Up to 15 characters as typed; nullopt for a single backslash (no change).
std::optional<std::string> ask_password(Console& console);

// The CD-ROM drive letters (C to Z, upper-cased, in the order typed), confirmed
// by the operator; nullopt when nothing is to change.
std::optional<std::string> ask_cdrom_drives(Console& console);

}  // namespace qx::merrith
