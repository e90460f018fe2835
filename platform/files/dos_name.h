// DOS names: the case rule of the file system (only a-z fold), the wildcard
// rule of the directory search, and the test that a name taken from a data file
// is a plain file name that cannot reach outside its directory.
#pragma once

#include <string>
#include <string_view>

namespace qx {

// a-z to A-Z; every other byte stays as it is (CP437 letters do not fold).
char dos_upper(char c);
std::string dos_upper(std::string_view text);
bool equal_case_blind(std::string_view a, std::string_view b);

// DOS wildcard match of a file name against a pattern such as "FDB*.*",
// "FDB*.DEL", "*.*" or "FDB??.HDR". The name and the pattern are split into a
// name and an extension at their last dot and each part is matched on its own:
// "*" matches the rest of its part (anything after it in that part is ignored),
// "?" matches one character or the end of the part. A pattern without a dot
// matches only names without one; "*.*" matches every name.
bool matches_dos_wildcard(std::string_view pattern, std::string_view name);

// A plain DOS file name: 1-8 name characters, optionally a dot and 1-3
// extension characters; no drive, no \ or /, no wildcard or other character DOS
// refuses in names, no control character or space, not "." or "..", and not a
// device name (CON, NUL, AUX, PRN, COM1-9, LPT1-9), with or without extension.
bool is_plain_dos_name(std::string_view name);

}  // namespace qx
