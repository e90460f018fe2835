/*
 * Draws random damage for a journal text from the caller's engine. mutated_journal parses the text
 * and, if that succeeds, takes one of two ways with equal chance: item_mutation changes the parsed
 * lines, which journal_text then writes out again, or raw_mutation changes the text itself one to
 * three times. Text that does not parse gets raw mutations only.
 */
#include "tests/support/journal_mutations.h"

#include <array>

namespace qx::testing {
namespace {

size_t below(std::mt19937& engine, size_t limit) {
  // limit must be at least 1: with 0, limit - 1 wraps round to the largest size_t.
  return std::uniform_int_distribution<size_t>(0, limit - 1)(engine);
}

std::string random_bytes(std::mt19937& engine, size_t count) {
  std::string bytes;
  for (size_t i = 0; i < count; ++i) bytes += static_cast<char>(below(engine, 256));
  return bytes;
}

std::string raw_mutation(std::string text, std::mt19937& engine) {
  // at may be one past the last byte, where a flip and a cut change nothing and an insertion
  // appends.
  const size_t at = below(engine, text.size() + 1);
  switch (below(engine, 3)) {
    case 0:
      // The mask is 1 to 255, never 0, so the byte is sure to change.
      if (at < text.size()) text[at] = static_cast<char>(text[at] ^ (1 + below(engine, 255)));
      return text;
    case 1:
      return text.substr(0, at);
    default:
      return text.insert(at, random_bytes(engine, 1 + below(engine, 4)));
  }
}

std::string hostile_field(std::mt19937& engine) {
  static const std::array<std::string, 14> fields = {
      "0",   "1",         "2",           "7",      "8",          "1000",    "4000000000",
      "",    "..\\X.ZIP", "C:\\..\\..\\", "/tmp/", "C:\\FILES\n\\", "CON",  "18446744073709551615",
  };
  if (below(engine, 4) == 0) return random_bytes(engine, below(engine, 12));
  return fields[below(engine, fields.size())];
}

std::vector<JournalLine> item_mutation(std::vector<JournalLine> lines, std::mt19937& engine) {
  if (lines.empty()) return lines;
  const size_t at = below(engine, lines.size());
  JournalLine& line = lines[at];
  switch (below(engine, 4)) {
    case 0:
      lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(at));
      return lines;
    case 1:
      lines.push_back(lines[at]);
      return lines;
    case 2:
      line.fields.push_back(hostile_field(engine));
      return lines;
    default:
      if (line.fields.empty()) return lines;
      line.fields[below(engine, line.fields.size())] = hostile_field(engine);
      return lines;
  }
}

}  // namespace

std::string mutated_journal(const std::string& text, JournalKind kind, std::mt19937& engine) {
  const auto lines = journal_lines(kind, text);
  if (lines && below(engine, 2) == 0) return journal_text(kind, item_mutation(*lines, engine));
  std::string mutated = text;
  for (size_t count = 1 + below(engine, 3); count > 0; --count) {
    mutated = raw_mutation(mutated, engine);
  }
  return mutated;
}

}  // namespace qx::testing
