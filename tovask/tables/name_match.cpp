/*
 * Expands a pattern and a file name into fixed-width base and extension strings, then compares
 * them place by place. The padding keeps each index in range and lets a short pattern match longer
 * names.
 */
#include "tovask/tables/name_match.h"

#include <string>

#include "platform/files/dos_name.h"

namespace qx::tovask {

namespace {

constexpr size_t BASE_PLACES = 8;
constexpr size_t EXTENSION_PLACES = 4;  // the dot and three characters
constexpr size_t BASE_PADDED = 12;

struct NameParts {
  std::string base;
  std::string extension;
};

// Cut before the first asterisk, cut to `places`, then "?" up to `padded`.
std::string wildcard_part(std::string part, size_t places, size_t padded) {
  // Without an asterisk find gives npos, so the minimum is places. A*B becomes A followed by
  // question marks: the B is lost.
  part = part.substr(0, std::min(part.find('*'), places));
  part.resize(padded, '?');
  return part;
}

NameParts split_name(std::string_view name) {
  const size_t directory_end = name.find_last_of("\\:");
  if (directory_end != std::string_view::npos) name.remove_prefix(directory_end + 1);
  // The first dot splits the name: A.B.ZIP gives A and, after the cut to four places, .B.Z.
  const size_t dot = name.find('.');
  const std::string_view base = name.substr(0, dot);
  const std::string_view extension =
      dot == std::string_view::npos ? std::string_view{} : name.substr(dot);
  return NameParts{wildcard_part(dos_upper(base), BASE_PLACES, BASE_PADDED),
                   wildcard_part(std::string(extension), EXTENSION_PLACES, EXTENSION_PLACES)};
}

bool places_match(const std::string& pattern, const std::string& name, size_t places) {
  for (size_t i = 0; i < places; ++i) {
    if (pattern[i] != '?' && pattern[i] != name[i]) return false;
  }
  return true;
}

}  // namespace

bool name_matches(std::string_view pattern, std::string_view file_name) {
  const NameParts wanted = split_name(pattern);
  const NameParts name = split_name(file_name);
  return places_match(wanted.base, name.base, BASE_PLACES) &&
         places_match(wanted.extension, name.extension, EXTENSION_PLACES);
}

}  // namespace qx::tovask
