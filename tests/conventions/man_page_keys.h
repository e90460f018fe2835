// The KEYS section of a manual page, read back: its subsections (one per
// screen, ".SS") and, under each, the key names of every ".TP" entry's ".B"
// line.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace qx::testing {

// Subsection title -> the names listed under it, in page order.
using ManPageKeys = std::map<std::string, std::vector<std::string>>;

ManPageKeys read_man_page_keys(const std::filesystem::path& page);

}  // namespace qx::testing
