// Splitting a DOS (or host) path into its start and components, and ending a
// directory path with its backslash.
#include "platform/files/dos_path.h"

#include "platform/files/dos_name.h"

namespace qx {
namespace {

// Parsing settles the start of the path first, taking off any drive prefix, then cuts the rest at
// separators and passes each piece to add_component. That order matters, because add_component
// reads the start to decide what a ".." with no component left to remove does.
bool is_separator(char c) { return c == '\\' || c == '/'; }

bool is_letter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// DOS drops trailing dots: "README." is the file README.
std::string_view without_trailing_dots(std::string_view component) {
  const size_t last = component.find_last_not_of('.');
  // A component of dots alone, such as "...", has no other character to end at and stays whole.
  return last == std::string_view::npos ? component : component.substr(0, last + 1);
}

void add_component(DosPath& path, std::string_view component) {
  if (component.empty()) return;
  if (component == "." || component == "..") path.dot_component = true;
  if (component == ".") return;
  if (component != "..") {
    path.components.emplace_back(without_trailing_dots(component));
    return;
  }
  // Relative "A\..\..\B" removes A, counts one parent step and keeps B; after "C:\" the second
  // ".." has no effect.
  if (!path.components.empty()) {
    path.components.pop_back();
  } else if (path.start == DosPath::Start::current_directory) {
    ++path.parent_steps;
  }
}

}  // namespace

std::string with_trailing_backslash(std::string text, size_t capacity) {
  if (text.empty() || text.back() != '\\') text += '\\';
  if (text.size() > capacity) text.resize(capacity);
  return text;
}

bool names_a_drive(std::string_view path) {
  return path.size() >= 2 && is_letter(path[0]) && path[1] == ':';
}

std::string on_named_drive(std::string path) {
  if (names_a_drive(path)) return path;
  // The braces list two characters, "?:"; parentheses would take '?' as a repeat count and give 63
  // colons.
  return std::string{NO_SUCH_DRIVE, ':'} + path;
}

DosPath parse_dos_path(std::string_view text) {
  DosPath path;
  if (!text.empty() && text[0] == '/') {
    path.start = DosPath::Start::host_root;
  } else if (text.size() >= 2 && text[1] == ':' &&
             (is_letter(text[0]) || text[0] == NO_SUCH_DRIVE)) {
    path.drive = is_letter(text[0]) ? dos_upper(text[0]) : NO_SUCH_DRIVE;
    text.remove_prefix(2);
    // The separator stays in the text; the loop below turns it into an empty component, which is
    // ignored.
    path.start = (!text.empty() && is_separator(text[0])) ? DosPath::Start::drive_root
                                                          : DosPath::Start::drive_current;
  } else if (!text.empty() && text[0] == '\\') {
    path.start = DosPath::Start::drive_root;
  }
  while (!text.empty()) {
    size_t end = 0;
    while (end < text.size() && !is_separator(text[end])) ++end;
    add_component(path, text.substr(0, end));
    // The last component has no separator after it, and remove_prefix must not go past the end.
    text.remove_prefix(end == text.size() ? end : end + 1);
  }
  return path;
}

}  // namespace qx
