// The security flag screens of letter Y: which flag set, which group, then the
// eight codes; a pass applies them to that group in every tagged area.
#include "merrith/flag_sets.h"

#include <string>

#include "merrith/banner.h"
#include "merrith/change_pass.h"
#include "merrith/flag_codes.h"
#include "platform/console/colours.h"
#include "platform/console/key_press.h"

namespace qx::merrith {

namespace {

struct FlagSetChoice {
  char letter;
  std::string_view rest;  // of the menu line, behind the letter
  std::string_view echo;  // written when chosen
  FlagSet set;
};
// In the order the screen lists them.
constexpr FlagSetChoice FLAG_SET_CHOICES[] = {
    {'L', "]ist Security Flags", "List", FlagSet::list},
    {'U', "]pload Security Flags", "Upload", FlagSet::upload},
    {'D', "]ownload Security Flags", "Download", FlagSet::download},
};

constexpr std::string_view FLAG_CODE_LINES[] = {
    "  *  Do Not Change This Flag - Leave as it is in Files.Qx",
    "  -  Users Flag May Be ON Or OFF For The Tagged File Areas To Be Accessed",
    "  X  Users Flag Must Be ON For The Tagged File Areas To Be Accessed",
    "  O  Users Flag Must Be OFF For The Tagged File Areas To Be Accessed",
};

void write_line(Console& console, std::string_view text) {
  console.write(text);
  console.line_feed();
}

// nullptr when ENTER leaves the question.
const FlagSetChoice* ask_flag_set(Console& console) {
  console.set_colors(colour::LightMagenta, colour::Black);
  write_line(console, "Valid Flag Sets Are:");
  console.line_feed();
  for (const FlagSetChoice& choice : FLAG_SET_CHOICES) {
    console.set_colors(colour::LightGray, colour::Black);
    console.write("[");
    console.set_colors(colour::White, colour::Black);
    console.write(std::string(1, choice.letter));
    console.set_colors(colour::LightGray, colour::Black);
    write_line(console, choice.rest);
  }
  console.line_feed();
  console.set_colors(colour::White, colour::Black);
  console.write("Update Which Flag Set? : ");
  const Key key = read_one_of(console, "\rLDU");
  console.set_colors(colour::Yellow, colour::Black);
  for (const FlagSetChoice& choice : FLAG_SET_CHOICES) {
    if (key != Key(choice.letter)) continue;
    write_line(console, choice.echo);
    console.line_feed();
    return &choice;
  }
  return nullptr;
}

// The group 0 (A) to 3 (D); -1 when ENTER leaves the question.
int ask_flag_group(Console& console, const FlagSetChoice& choice) {
  console.write("Change Which " + std::string(choice.echo) + " Security Flags? [A-D] : ");
  const Key key = read_one_of(console, "\rABCD");
  if (key == Key::Enter) return -1;
  write_line(console, std::string(1, static_cast<char>(key.ch)));
  console.line_feed();
  return key.ch - 'A';
}

std::string ask_flag_codes(Console& console) {
  write_line(console, "Flag Codes :");
  console.line_feed();
  for (std::string_view line : FLAG_CODE_LINES) write_line(console, line);
  console.line_feed();
  // The guide's digits stand above the positions typed behind "Enter Flags : ".
  write_line(console, "              12345678");
  console.write("Enter Flags : ");
  return console.read_line().substr(0, FLAG_CODE_COUNT);
}

}  // namespace

void change_flag_set(MerrithState& state) {
  if (!require_tagged_areas(state)) return;
  Console& console = state.console;
  show_banner(console);
  const FlagSetChoice* choice = ask_flag_set(console);
  if (choice == nullptr) return;
  const int group = ask_flag_group(console, *choice);
  if (group < 0) return;
  const std::string codes = ask_flag_codes(console);
  if (!valid_flag_codes(codes)) return;
  console.line_feed();

  const FlagSet set = choice->set;
  change_pass(state, [set, group, codes](AreaRecord& record, AreaTagRow&) {
    SecurityFlags flags = record.flags(set);
    apply_flag_codes(flags, static_cast<size_t>(group), codes);
    record.set_flags(set, flags);
  });
}

}  // namespace qx::merrith
