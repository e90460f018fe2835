// Keys as the manual pages and the help screens name them: "Up", "PgDn",
// "ENTER" (or "RETURN"), "ESC", "Alt-M", "Cursor Left", "INS", a single
// character such as "T" or "!", and "A to Z" for a run of letters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/keys.h"

namespace qx::testing {

// Every key a probe presses: the named keys, the Alt letters and each printable
// character except the lower-case letters (the programs upper-case them).
std::vector<Key> candidate_keys();

// The keys a name stands for; nothing for a word that names no key.
std::optional<std::vector<Key>> keys_named(std::string_view name);

// Splits "Up, Down, PgUp" into its names.
std::vector<std::string> split_names(std::string_view text);

}  // namespace qx::testing
