// Mutated journals for the fuzz tests of both journals: byte flips, cuts and
// insertions (which the checksum must catch), and changes to the items of a
// journal framed anew, with its right checksum, so that the checks behind the
// framing meet hostile fields too.
#pragma once

#include <random>
#include <string>

#include "common/journal_text.h"

namespace qx::testing {

std::string mutated_journal(const std::string& text, JournalKind kind, std::mt19937& engine);

}  // namespace qx::testing
