// Names are matched after folding case and dropping blanks and hyphens, so
// "Alt-M" finds AltM and "INS" finds Ins; the help screens' own words for a few
// keys are synonyms.
#include "tests/conventions/key_words.h"

#include <cctype>
#include <utility>

namespace qx::testing {

namespace {

std::string folded(std::string_view name) {
  std::string text;
  for (char ch : name) {
    if (ch == ' ' || ch == '-') continue;
    text.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
  }
  return text;
}

// Both sides are in folded form, since they are compared with folded text: "Cursor Left" folds to
// "cursorleft", becomes "left" and then matches the folded name of Key::Left.
constexpr std::pair<std::string_view, std::string_view> SYNONYMS[] = {
    {"return", "enter"},
    {"cursorleft", "left"},
    {"cursorright", "right"},
};

Key upper_case_key(char ch) {
  return Key(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
}

}  // namespace

std::vector<Key> candidate_keys() {
  std::vector<Key> keys{Key::Enter,    Key::Esc,       Key::Backspace, Key::Tab,   Key::Space,
                        Key::Up,       Key::Down,      Key::Left,      Key::Right, Key::Home,
                        Key::End,      Key::PgUp,      Key::PgDn,      Key::Ins,   Key::Del,
                        Key::CtrlLeft, Key::CtrlRight, Key::ShiftTab,  Key::F1,    Key::F2,
                        Key::F3,       Key::F4,        Key::F5,        Key::F6,    Key::F7,
                        Key::F8,       Key::F9,        Key::F10,       Key::F11,   Key::F12};
  for (char letter = 'A'; letter <= 'Z'; ++letter)
    keys.push_back(Key::extended(*alt_letter_scan(letter)));
  // Starts at '!' because the blank is already in the list as Key::Space.
  for (char ch = '!'; ch <= '~'; ++ch) {
    if (ch < 'a' || ch > 'z') keys.emplace_back(ch);
  }
  return keys;
}

std::optional<std::vector<Key>> keys_named(std::string_view name) {
  // Taken before any folding, so "-" stays a key instead of folding to nothing; "t" gives
  // Key('T').
  if (name.size() == 1) return std::vector<Key>{upper_case_key(name[0])};
  // Six characters are one letter, " to " and another letter: "A to C" gives A, B and C, both ends
  // included. A run written backwards gives an empty list, not nullopt.
  if (name.size() == 6 && name.substr(1, 4) == " to ") {
    std::vector<Key> run;
    for (char ch = name[0]; ch <= name[5]; ++ch) run.push_back(upper_case_key(ch));
    return run;
  }
  std::string wanted = folded(name);
  for (const auto& [synonym, word] : SYNONYMS) {
    if (wanted == synonym) wanted = word;
  }
  for (const Key& key : candidate_keys()) {
    if (folded(key_name(key)) == wanted) return std::vector<Key>{key};
  }
  return std::nullopt;
}

std::vector<std::string> split_names(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    // Only a comma followed by a blank separates names. In "Up, Down" it is found at 2, and
    // dropping 4 characters leaves "Down". The last name has no separator, so npos makes substr
    // take the rest; empty text gives no names.
    const size_t comma = text.find(", ");
    names.emplace_back(text.substr(0, comma));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 2);
  }
  return names;
}

}  // namespace qx::testing
