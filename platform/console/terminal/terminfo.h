// The terminal's description from the terminfo database, kept behind plain
// functions: <term.h> defines macros named like ordinary words (columns,
// lines, bell ...), so it is included in terminfo.cpp only.
#pragma once

#include <string>

namespace qx {

// Loads the description of `term`; false when the database does not know it.
bool terminfo_load(const std::string& term, int fd);
// A string capability without its delays, empty when the terminal has none.
std::string terminfo_string(const char* name);
// A boolean capability: true when the terminal has it.
bool terminfo_flag(const char* name);
// A number capability, -1 when absent.
int terminfo_number(const char* name);

}  // namespace qx
