// DOS name rules: case folding, wildcard matching and plain-name checks.
#include "platform/files/dos_name.h"

#include <array>

namespace qx {
namespace {

struct NameParts {
  std::string_view base;
  std::string_view extension;
  bool has_dot = false;
};

NameParts split_at_last_dot(std::string_view name) {
  const size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return {name, {}, false};
  return {name.substr(0, dot), name.substr(dot + 1), true};
}

// One part (name or extension) against its pattern part.
bool matches_part(std::string_view pattern, std::string_view part) {
  size_t i = 0;
  for (; i < pattern.size(); ++i) {
    const char p = pattern[i];
    if (p == '*') return true;
    if (i >= part.size()) {
      // Past the end of the name only '?' (and a final '*') still match, as
      // the blank padding of a DOS name field would.
      if (p != '?') return false;
      continue;
    }
    if (p != '?' && dos_upper(p) != dos_upper(part[i])) return false;
  }
  return i >= part.size();
}

bool is_device_name(std::string_view base) {
  static constexpr std::array<std::string_view, 4> FIXED = {"CON", "NUL", "AUX", "PRN"};
  const std::string upper = dos_upper(base);
  for (std::string_view device : FIXED) {
    if (upper == device) return true;
  }
  if (upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT"))) {
    return upper[3] >= '1' && upper[3] <= '9';
  }
  return false;
}

// Control characters, the space, DEL and what DOS refuses in names, as a
// table: a check of a million names asks this of every character.
constexpr std::array<bool, 256> NAME_CHARACTERS = [] {
  std::array<bool, 256> allowed{};
  for (size_t byte = 0x21; byte < allowed.size(); ++byte) allowed[byte] = byte != 0x7F;
  for (const char refused : std::string_view("\"*+,/:;<=>?[\\]|.")) {
    allowed[static_cast<unsigned char>(refused)] = false;
  }
  return allowed;
}();

bool is_name_character(char c) { return NAME_CHARACTERS[static_cast<unsigned char>(c)]; }

bool all_name_characters(std::string_view part) {
  for (char c : part) {
    if (!is_name_character(c)) return false;
  }
  return true;
}

}  // namespace

char dos_upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string dos_upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = dos_upper(c);
  return upper;
}

bool equal_case_blind(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (dos_upper(a[i]) != dos_upper(b[i])) return false;
  }
  return true;
}

bool matches_dos_wildcard(std::string_view pattern, std::string_view name) {
  const NameParts p = split_at_last_dot(pattern);
  const NameParts n = split_at_last_dot(name);
  return matches_part(p.base, n.base) && matches_part(p.extension, n.extension);
}

bool is_plain_dos_name(std::string_view name) {
  const NameParts parts = split_at_last_dot(name);
  if (parts.base.empty() || parts.base.size() > 8) return false;
  if (parts.has_dot && (parts.extension.empty() || parts.extension.size() > 3)) return false;
  if (!all_name_characters(parts.base) || !all_name_characters(parts.extension)) return false;
  return !is_device_name(parts.base);
}

}  // namespace qx
