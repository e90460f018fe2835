// The yes/no, group, number and password questions of the change menu.
#include "merrith/questions.h"

#include "merrith/whole_number.h"
#include "platform/console/colours.h"
#include "platform/console/key_press.h"

namespace qx::merrith {

namespace {

// The questions wipe their row, print the prompt and read either one key or a line cut to a fixed
// length. Number entries pass through entry_number and then a range check, and the loops go back
// to start_question after a refusal, so the rejected text is gone before the prompt returns.
// Callers therefore get only values within the range asked for.
constexpr size_t NUMBER_ENTRY_LENGTH = 10;
constexpr size_t PASSWORD_LENGTH = 15;
constexpr int32_t FIELD_16_MAX = 65535;

std::string read_entry(Console& console, size_t keep) {
  return console.read_line().substr(0, keep);
}

// The entry as a number, when it converts and starts with neither "-" nor a blank.
std::optional<int32_t> entry_number(std::string_view entry) {
  // An empty entry has no front(), so emptiness is tested first; parse_whole_number decides about
  // it.
  if (!entry.empty() && (entry.front() == '-' || entry.front() == ' ')) return std::nullopt;
  return parse_whole_number(entry);
}

}  // namespace

void start_question(Console& console) {
  console.goto_xy(1, QUESTION_ROW);
  console.set_colors(colour::White, colour::Black);
  console.clear_to_eol();
}

bool read_yes_no(Console& console) {
  const bool yes = read_one_of(console, "\rYN") != Key('N');
  console.write(yes ? "Yes" : "No");
  return yes;
}

bool ask_yes_no(Console& console, std::string_view question) {
  start_question(console);
  console.write(question);
  console.write("? (Y/n) : ");
  return read_yes_no(console);
}

uint16_t ask_group(Console& console, std::string_view prompt) {
  for (;;) {
    start_question(console);
    console.write(prompt);
    const std::optional<int32_t> number = entry_number(read_entry(console, NUMBER_ENTRY_LENGTH));
    if (!number) continue;
    // The range is checked before the narrowing cast: 65536 would otherwise turn into group 0.
    if (*number >= 0 && *number <= FIELD_16_MAX) return static_cast<uint16_t>(*number);
    console.write("\a");
  }
}

int32_t ask_number(Console& console, std::string_view text, int32_t lowest, int32_t highest) {
  for (;;) {
    start_question(console);
    console.write(text);
    console.write("? (");
    console.write_number(lowest);
    console.write("-");
    console.write_number(highest);
    console.write(") : ");
    const std::optional<int32_t> number = entry_number(read_entry(console, NUMBER_ENTRY_LENGTH));
    if (number && *number >= lowest && *number <= highest) return *number;
    console.write("\a");
  }
}

std::optional<std::string> ask_password(Console& console) {
  start_question(console);
  console.write("Password For All Tagged Areas [15 Characters] (\\ to abort)");
  console.write("? : ");
  std::string entry = read_entry(console, PASSWORD_LENGTH);
  // Only a lone backslash aborts. An empty line comes back as an empty string, which is still an
  // answer, and "\abc" is kept as a password.
  if (entry == "\\") return std::nullopt;
  return entry;
}

}  // namespace qx::merrith
