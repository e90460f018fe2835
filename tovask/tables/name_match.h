// The file-name pattern of the F search: DOS wildcards compared part by part, the
// way DOS fills a pattern into a name of 8 + 3 places.
#pragma once

#include <string_view>

namespace qx::tovask {

// Both split into a base name (at most 8) and an extension with its dot (at most
// 4) after dropping any directory; base names upper-cased, extensions as given;
// each part cut before its first "*" and padded with "?"; then every place of the
// pattern is "?" or the name's byte. So ABC matches ABCDEF.ZIP, *.* only names
// with an extension, and *.zip nothing in a table of capitals.
bool name_matches(std::string_view pattern, std::string_view file_name);

}  // namespace qx::tovask
