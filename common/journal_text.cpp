/*
 * Turns keyword-and-field lines into a checksummed text and back. Writing encodes each word, so
 * spaces and newlines in the text are only separators, then closes with a checksum over everything
 * before it. Reading goes the other way: it verifies the end line first, then the header, and only
 * then splits and decodes the rows. One bad row refuses the whole text, so a caller never gets a
 * partial list.
 */
#include "common/journal_text.h"

#include <charconv>

namespace qx {
namespace {

constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
constexpr std::string_view END_KEYWORD = "end ";
constexpr size_t CHECKSUM_DIGITS = 16;

bool written_as_is(unsigned char byte) {
  return byte > ' ' && byte < 0x7f && byte != '%';
}

// Since a '%' byte is itself written as %25, a lone '%' can only mean an empty field. A newline
// (0x0A) becomes "%0A".
std::string encoded(std::string_view bytes) {
  if (bytes.empty()) return "%";
  std::string text;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (written_as_is(byte)) {
      text += c;
    } else {
      text += '%';
      text += HEX_DIGITS[byte >> 4];
      text += HEX_DIGITS[byte & 15];
    }
  }
  return text;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of a field, only when `text` is spelled as encoded() spells them.
std::optional<std::string> decoded(std::string_view text) {
  if (text == "%") return std::string();
  std::string bytes;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      bytes += text[i];
      continue;
    }
    // Both digits must be present: "%4" has i + 2 = 2 and size 2, so it is refused before text[i +
    // 2] is read.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = hex_digit(text[i + 1]);
    const int low = hex_digit(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes += static_cast<char>(high * 16 + low);
    i += 2;
  }
  // Encoding again catches other spellings: "%41" decodes to "A", which is written plainly, so it
  // is refused. An empty word, as two adjacent spaces give, fails too because its spelling is "%".
  if (encoded(bytes) != text) return std::nullopt;
  return bytes;
}

uint64_t checksum_of(std::string_view text) {
  uint64_t hash = 0xcbf29ce484222325u;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3u;
  }
  return hash;
}

std::string hex_of(uint64_t value) {
  std::string text(CHECKSUM_DIGITS, '0');
  // Fills from the right, lowest four bits first, so leading zeros remain: 0x1F ends in "1F" after
  // fourteen zeros.
  for (size_t i = CHECKSUM_DIGITS; i-- > 0; value >>= 4) text[i] = HEX_DIGITS[value & 15];
  return text;
}

std::string header_of(JournalKind kind) {
  return std::string(kind.name) + ' ' + std::to_string(kind.version);
}

// Yields one part more than there are separators, and so at least one part even for an empty text;
// rows.front() relies on this.
std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

std::optional<JournalLine> line_of(std::string_view text) {
  JournalLine line;
  bool first = true;
  for (const std::string_view word : split(text, ' ')) {
    auto bytes = decoded(word);
    if (!bytes) return std::nullopt;
    if (first) {
      line.keyword = std::move(*bytes);
      first = false;
    } else {
      line.fields.push_back(std::move(*bytes));
    }
  }
  return line;
}

}  // namespace

std::string journal_text(JournalKind kind, const std::vector<JournalLine>& lines) {
  std::string text = header_of(kind) + '\n';
  for (const JournalLine& line : lines) {
    text += encoded(line.keyword);
    for (const std::string& field : line.fields) text += ' ' + encoded(field);
    text += '\n';
  }
  // The checksum covers the header and every line with its newline, but not the end line itself.
  return text + std::string(END_KEYWORD) + hex_of(checksum_of(text)) + '\n';
}

std::optional<std::vector<JournalLine>> journal_lines(JournalKind kind, std::string_view text) {
  if (text.empty() || text.back() != '\n') return std::nullopt;
  text.remove_suffix(1);
  const size_t end_line = text.rfind('\n');
  if (end_line == std::string_view::npos) return std::nullopt;
  const std::string_view body = text.substr(0, end_line + 1);
  if (text.substr(end_line + 1) != std::string(END_KEYWORD) + hex_of(checksum_of(body))) {
    return std::nullopt;
  }
  // The last newline is dropped first, or split would add an empty row that line_of refuses.
  std::vector<std::string_view> rows = split(body.substr(0, body.size() - 1), '\n');
  if (rows.front() != header_of(kind)) return std::nullopt;
  std::vector<JournalLine> lines;
  for (size_t i = 1; i < rows.size(); ++i) {
    auto line = line_of(rows[i]);
    if (!line) return std::nullopt;
    lines.push_back(std::move(*line));
  }
  return lines;
}

std::optional<uint64_t> journal_number(std::string_view field) {
  // "0" passes but "007" does not, so each number has one spelling.
  if (field.empty() || (field.size() > 1 && field.front() == '0')) return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // Stopping before the end rejects "12x"; a value beyond 64 bits comes back as an error.
  if (error != std::errc{} || end != field.data() + field.size()) return std::nullopt;
  return value;
}

}  // namespace qx
