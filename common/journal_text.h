// The one text form of every journal, so that a journal is either whole and as
// written or refused, whatever its program puts in it:
//
//   tovask journal 2          the kind of journal and its version
//   move moving 5 9 3 A.ZIP   one item a line: a keyword, then its fields
//   from C:\FILES\UP%0AX\     a field holds any bytes (see below)
//   end 9c1f0e5a7d3b2c41      the FNV-1a 64 checksum of every line above
//
// A field is any run of bytes: those outside printable ASCII, the space and '%'
// are written as %XX (upper-case hex), and an empty field as a lone '%', so a
// newline in an area path (FILES.QX allows one) cannot end a line early. Only
// the spelling written here is read back, so a text is a journal in exactly one
// way. A cut file lacks its end line; a damaged one fails its checksum.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct JournalLine {
  std::string keyword;
  std::vector<std::string> fields;
  bool operator==(const JournalLine&) const = default;
};

struct JournalKind {
  std::string_view name;  // "tovask journal"
  int version = 0;
};

std::string journal_text(JournalKind kind, const std::vector<JournalLine>& lines);
// The lines of a whole journal of this kind and version; nullopt for anything
// else (cut, damaged, another kind or version, not written by journal_text).
std::optional<std::vector<JournalLine>> journal_lines(JournalKind kind, std::string_view text);

// A field that holds a decimal number as journal_text's callers write it
// (digits only, no sign, no leading zero); nullopt otherwise.
std::optional<uint64_t> journal_number(std::string_view field);

}  // namespace qx
