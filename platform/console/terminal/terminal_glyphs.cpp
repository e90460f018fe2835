// The locale is read as setlocale(LC_CTYPE, "") would read it, without
// changing the program's own locale.
#include "platform/console/terminal/terminal_glyphs.h"

#include <langinfo.h>
#include <locale.h>

#include <cctype>
#include <climits>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "platform/console/terminal/terminfo.h"

namespace qx {

namespace {

// The locale name the environment gives for characters.
std::string named_locale() {
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

bool names_utf8(std::string name) {
  for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

// A locale's one byte for a character: wider encodings (the Asian ones) may
// show a character two cells wide, so they count as lacking it.
std::optional<char> locale_byte(locale_t locale, char32_t character) {
  const locale_t previous = uselocale(locale);
  char bytes[MB_LEN_MAX];
  std::mbstate_t state{};
  const size_t length = std::wcrtomb(bytes, static_cast<wchar_t>(character), &state);
  uselocale(previous);
  if (length != 1) return std::nullopt;
  return bytes[0];
}

}  // namespace

GlyphSet terminal_glyphs() {
  locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) {
    // A locale that is not installed here: its name still says what the
    // terminal was set up for.
    if (names_utf8(named_locale())) return GlyphSet();
    locale = newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(0));
  }
  if (locale != static_cast<locale_t>(0) &&
      std::string(nl_langinfo_l(CODESET, locale)) == "UTF-8") {
    freelocale(locale);
    return GlyphSet();
  }
  NarrowTerminal terminal{terminfo_string("acsc"), terminfo_string("smacs"),
                          terminfo_string("rmacs"), nullptr};
  if (locale != static_cast<locale_t>(0)) {
    terminal.locale_byte = [locale](char32_t character) { return locale_byte(locale, character); };
  }
  GlyphSet glyphs(terminal);
  if (locale != static_cast<locale_t>(0)) freelocale(locale);
  return glyphs;
}

}  // namespace qx
