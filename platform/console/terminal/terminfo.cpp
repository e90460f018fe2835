// Reading capabilities with ncursesw's terminfo layer.
#include "platform/console/terminal/terminfo.h"

#include <curses.h>
#include <term.h>

#include <cstring>

namespace qx {

// Each lookup reads the description setupterm last made current, so the load has to succeed first,
// and folds the library's two failure answers, absent and wrong type, into one.
bool terminfo_load(const std::string& term, int fd) {
  int status = 0;
  // Given a status pointer, setupterm reports failure instead of ending the process.
  return setupterm(term.c_str(), fd, &status) == OK && status == 1;
}

std::string terminfo_string(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  // The bytes are written as they stand: a delay for a slow terminal ($<2>,
  // as in vt100's sgr0) is left out rather than sent as text.
  std::string text;
  for (const char* at = value; *at != '\0'; ++at) {
    if (at[0] == '$' && at[1] == '<') {
      const char* end = std::strchr(at, '>');
      if (end != nullptr) {
        at = end;
        continue;
      }
    }
    text += *at;
  }
  return text;
}

bool terminfo_flag(const char* name) {
  return tigetflag(name) > 0;
}

int terminfo_number(const char* name) {
  const int value = tigetnum(name);
  return value < 0 ? -1 : value;
}

}  // namespace qx
