// Database file names: base + kind + "\FDB" + area + extension.
#include "common/database_names.h"

#include <charconv>

namespace qx {

std::string_view kind_text(DatabaseKind kind) {
  switch (kind) {
    case DatabaseKind::hdr:
      return "HDR";
    case DatabaseKind::idx:
      return "IDX";
    case DatabaseKind::txt:
      return "TXT";
  }
  // Reached only by a value outside the three enumerators; kind_extension then yields a bare ".".
  return {};
}

// Built by appending: GCC 12 at -O3 gives a false -Wrestrict on "literal" + std::string.
std::string kind_extension(DatabaseKind kind) {
  std::string extension = ".";
  extension += kind_text(kind);
  return extension;
}

std::string database_entry_name(int number, std::string_view extension) {
  std::string name = "FDB";
  name += std::to_string(number);
  name += extension;
  return name;
}

std::optional<int> number_of_database_entry(std::string_view name, std::string_view extension) {
  // The match is case-sensitive, so "fdb7.hdr" is refused. An extension that starts with a dot
  // cannot overlap "FDB", which keeps the length below from wrapping.
  if (!name.starts_with("FDB") || !name.ends_with(extension)) return std::nullopt;
  // For "FDB12.HDR" and ".HDR" this takes 9 - 3 - 4 = 2 characters, "12".
  const std::string_view digits = name.substr(3, name.size() - 3 - extension.size());
  int number = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
  // from_chars stops quietly at the first non-digit, so the end test is what refuses "7A"; it also
  // takes a minus sign, hence the range test. Leading zeros pass: "FDB007.HDR" gives 7.
  if (digits.empty() || error != std::errc{} || end != digits.data() + digits.size() ||
      number <= 0) {
    return std::nullopt;
  }
  return number;
}

std::string database_file_name(std::string_view file_base_path, DatabaseKind kind, AreaNumber area,
                               std::string_view extension) {
  // No separator is added after the base path, so it must bring its own.
  std::string name(file_base_path);
  name += kind_text(kind);
  name += '\\';
  name += database_entry_name(value_of(area),
                              extension.empty() ? kind_extension(kind) : std::string(extension));
  return name;
}

}  // namespace qx
