/*
 * Turns the arguments into a ScriptedCommand, a CommandError with a usage text, or nullopt when
 * the screens or the listing are meant. The table SWITCHES gives each job its name, usage and
 * options, and the parser, the error texts and the name lookups all read it.
 * parse_scripted_command finds the switch first, then sorts the other arguments into options and
 * operands, and parse_operands checks the operands last. refuse_command_line runs the same parse
 * and keeps just the error, so the early check and the job agree on what is accepted.
 */
#include "tovask/jobs/command_line.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "common/area_record.h"
#include "tovask/usage.h"

namespace qx::tovask {
namespace {

// A switch with one option leaves the second slot an empty view. Arguments are compared with the
// slots only when they are longer than one character, so an empty slot matches nothing.
struct SwitchForm {
  std::string_view name;
  ScriptedSwitch job;
  std::string_view usage;
  std::array<std::string_view, 2> options;  // the options it takes
};

constexpr std::array<SwitchForm, 4> SWITCHES = {{
    {"/CHECK", ScriptedSwitch::check, "Usage: tovask /CHECK [--duplicates] [--problems]",
     {"--duplicates", "--problems"}},
    {"/PACK", ScriptedSwitch::pack, "Usage: tovask /PACK ALL|AREAS [--dry-run]  (AREAS: 3,7,10-20)",
     {"--dry-run"}},
    {"/MOVE", ScriptedSwitch::move, "Usage: tovask /MOVE FROM TO NAME... [--dry-run]",
     {"--dry-run"}},
    {"/FIX", ScriptedSwitch::fix, "Usage: tovask /FIX [--yes | --dry-run]", {"--yes", "--dry-run"}},
}};

// Kept out of SWITCHES because the listing is no scripted job: the parser returns nullopt for it.
constexpr std::string_view LIST_SWITCH = "/LIST";
constexpr std::string_view LOWER_LIST_SWITCH = "/list";
constexpr std::string_view END_OF_OPTIONS = "--";

// A lone "-" is not an option and passes as an ordinary word. "--" is left out because the parser
// handles it as the end of the options.
bool is_option(std::string_view argument) {
  return argument.size() > 1 && argument.front() == '-' && argument != END_OF_OPTIONS;
}

bool is_switch(std::string_view argument) {
  return argument.size() > 1 && argument.front() == '/';
}

std::string upper_case(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

// ALL may be written in any case; a switch may not.
bool is_all(std::string_view argument) {
  return upper_case(argument) == "ALL";
}

// For errors that concern the line as a whole: the synopsis stands where refused would put one
// switch's usage.
CommandError whole_line_refused(std::string message) {
  return {"tovask: " + std::move(message), std::string(HELP.synopsis)};
}

// A switch that is not one of the jobs': "/pack" in lower case, or none at all.
CommandError unknown_switch(std::string_view argument) {
  // Callers have ruled out the exact spelling, so a match after upper-casing means that only the
  // case is wrong: "/Pack" is answered with "/PACK", while "/FOO" is unknown.
  const std::string upper = upper_case(argument);
  const bool ours = upper == LIST_SWITCH ||
                    std::any_of(SWITCHES.begin(), SWITCHES.end(),
                                [&](const SwitchForm& form) { return form.name == upper; });
  if (ours) return whole_line_refused("switches are written in capitals: " + upper);
  return whole_line_refused("unknown switch " + std::string(argument));
}

// An option where no switch takes it: "--dry-run goes with /PACK, /MOVE or /FIX".
CommandError misplaced_option(std::string_view option) {
  std::vector<std::string_view> takers;
  for (const SwitchForm& form : SWITCHES) {
    if (std::find(form.options.begin(), form.options.end(), option) != form.options.end()) {
      takers.push_back(form.name);
    }
  }
  if (takers.empty()) return whole_line_refused("unknown option " + std::string(option));
  std::string text = std::string(option) + " goes with ";
  for (size_t i = 0; i < takers.size(); ++i) {
    if (i > 0) text += i + 1 == takers.size() ? " or " : ", ";
    text += takers[i];
  }
  return whole_line_refused(text);
}

// The screens (or /LIST) take words, no option and no second switch.
std::optional<CommandError> refuse_screen_arguments(const std::vector<std::string>& arguments) {
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // No switch lists "--" among its options, so it is answered as an unknown option here.
    if (is_option(argument) || argument == END_OF_OPTIONS) return misplaced_option(argument);
    if (!is_switch(argument)) continue;
    // The first argument is the screens' own: "/LIST" is the listing, and
    // "/list" starts the screens, since only the exact switch lists.
    if (i == 0 && (argument == LIST_SWITCH || argument == LOWER_LIST_SWITCH)) continue;
    const bool a_job = std::any_of(SWITCHES.begin(), SWITCHES.end(),
                                   [&](const SwitchForm& form) { return form.name == argument; });
    // In "NEWS /PACK" the first word has already chosen the screens, so a correctly written switch
    // gets a message about its position and not "unknown switch".
    if (a_job || argument == LIST_SWITCH) {
      return whole_line_refused(argument + " must be the first argument");
    }
    return unknown_switch(argument);
  }
  return std::nullopt;
}

// Gives the areas of one item, or the text of its error. Without a dash, substr(0, npos) is the
// whole item, so one call reads both a single number and the low end of a range. "10-12" gives 10,
// 11 and 12, and "5-5" gives 5.
std::variant<std::vector<AreaNumber>, std::string> parse_area_item(std::string_view item) {
  const size_t dash = item.find('-');
  const std::string first(item.substr(0, dash));
  const std::optional<AreaNumber> low = parse_area_number(first);
  if (!low) return "area " + std::string(item) + " is not a number from 1 to " +
                   std::to_string(MAX_AREAS);
  if (dash == std::string_view::npos) return std::vector<AreaNumber>{*low};
  // Only the first dash splits the item, so "1-2-3" fails here with "2-3" as its end.
  const std::optional<AreaNumber> high = parse_area_number(std::string(item.substr(dash + 1)));
  if (!high) return "range " + std::string(item) + " does not end with a number from 1 to " +
                    std::to_string(MAX_AREAS);
  if (value_of(*high) < value_of(*low)) return "range " + std::string(item) + " runs backwards";
  std::vector<AreaNumber> areas;
  for (int area = value_of(*low); area <= value_of(*high); ++area) areas.push_back(AreaNumber{area});
  return areas;
}

CommandError refused(const SwitchForm& form, std::string message) {
  return {"tovask " + std::string(form.name) + ": " + std::move(message), std::string(form.usage)};
}

// Receives the command with its options already set and adds the operands. The other three jobs
// return inside the switch, so everything after it is for /MOVE.
ParsedCommand parse_operands(const SwitchForm& form, ScriptedCommand command,
                             const std::vector<std::string>& operands) {
  switch (form.job) {
    case ScriptedSwitch::check:
    case ScriptedSwitch::fix:
      if (!operands.empty()) return refused(form, "unexpected argument " + operands.front());
      return command;
    case ScriptedSwitch::pack: {
      if (operands.empty()) return refused(form, "no areas given (ALL or a list such as 3,7,10-20)");
      auto areas = parse_area_list(operands);
      if (auto* message = std::get_if<std::string>(&areas)) return refused(form, *message);
      command.pack_areas = std::get<AreaRequest>(areas);
      return command;
    }
    case ScriptedSwitch::move:
      break;
  }
  const std::array<std::string_view, 2> roles = {"FROM", "TO"};
  std::array<AreaNumber, 2> ends{};
  // The presence of an operand is tested before it is read. With "3" alone, the first round stores
  // area 3 and the second finds one operand where two are needed: "no TO area given".
  for (size_t i = 0; i < roles.size(); ++i) {
    if (operands.size() <= i) return refused(form, "no " + std::string(roles[i]) + " area given");
    const std::optional<AreaNumber> area = parse_area_number(operands[i]);
    if (!area) {
      return refused(form, std::string(roles[i]) + " area " + operands[i] +
                               " is not a number from 1 to " + std::to_string(MAX_AREAS));
    }
    ends[i] = *area;
  }
  if (ends[0] == ends[1]) {
    return refused(form, "FROM and TO are both area " + operands[0]);
  }
  // Both areas are known to be there by now, so fewer than three operands means that just the
  // names are missing.
  if (operands.size() < 3) return refused(form, "no file NAME given");
  command.from = ends[0];
  command.to = ends[1];
  // Names are kept as typed; wildcards are not expanded here.
  command.names.assign(operands.begin() + 2, operands.end());
  return command;
}

// Relies on each ScriptedSwitch value having its row in SWITCHES, since the result is dereferenced
// without a test. A new value and its row belong together.
const SwitchForm& form_of(ScriptedSwitch job) {
  return *std::find_if(SWITCHES.begin(), SWITCHES.end(),
                       [&](const SwitchForm& form) { return form.job == job; });
}

}  // namespace

std::string_view switch_name(ScriptedSwitch job) {
  return form_of(job).name;
}

std::string_view switch_usage(ScriptedSwitch job) {
  return form_of(job).usage;
}

// from_chars skips no spaces, takes no plus sign and stops at the first character that does not
// fit, so `stop` must have reached the end: "12x" fails. "-3" is read as a number and falls to the
// lower limit, a value too large for int sets `error`, and "007" is area 7.
std::optional<AreaNumber> parse_area_number(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end || value < 1 || value > MAX_AREAS) {
    return std::nullopt;
  }
  return AreaNumber{value};
}

std::variant<AreaRequest, std::string> parse_area_list(const std::vector<std::string>& arguments) {
  AreaRequest request;
  for (const std::string& argument : arguments) {
    // ALL must be an argument of its own; inside a list, as in "3,ALL", it is refused as no
    // number. The loop goes on after it, so a faulty list beside ALL is still reported.
    if (is_all(argument)) {
      request.all = true;
      continue;
    }
    std::string_view rest = argument;
    while (true) {
      const size_t comma = rest.find(',');
      auto items = parse_area_item(rest.substr(0, comma));
      if (auto* message = std::get_if<std::string>(&items)) return *message;
      const auto& listed = std::get<std::vector<AreaNumber>>(items);
      // The dash decides, not the number of areas: "5-5" lists one area but is a range and stays
      // out of single_areas. That list may hold an area twice, unlike areas.
      if (rest.substr(0, comma).find('-') == std::string_view::npos) {
        request.single_areas.push_back(listed.front());
      }
      for (AreaNumber area : listed) {
        if (std::find(request.areas.begin(), request.areas.end(), area) == request.areas.end()) {
          request.areas.push_back(area);
        }
      }
      // A trailing comma leaves an empty rest, which goes round once more and is refused: "3," is
      // an error.
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
  }
  // Lists given beside ALL are dropped, which keeps them empty whenever `all` is set.
  if (request.all) {
    request.areas.clear();
    request.single_areas.clear();
  }
  return request;
}

std::optional<ParsedCommand> parse_scripted_command(const std::vector<std::string>& arguments) {
  // Options may stand before the switch, so "--dry-run /PACK 3" means the same as "/PACK 3
  // --dry-run". "--" is not skipped, so no switch is looked for behind it.
  const auto first = std::find_if_not(arguments.begin(), arguments.end(),
                                      [](const std::string& a) { return is_option(a); });
  const auto form = first == arguments.end()
                        ? SWITCHES.end()
                        : std::find_if(SWITCHES.begin(), SWITCHES.end(),
                                       [&](const SwitchForm& f) { return f.name == *first; });
  if (form == SWITCHES.end()) {
    // "/list" starts the screens only as the very first argument. After an option it goes to
    // unknown_switch, which asks for capitals.
    const bool screens = first == arguments.end() || !is_switch(*first) ||
                         *first == LIST_SWITCH || (first == arguments.begin() && *first == LOWER_LIST_SWITCH);
    if (!screens) return unknown_switch(*first);
    // Having no switch is not enough: "--dry-run" alone gets this far and is refused for lacking
    // one.
    if (std::optional<CommandError> refused = refuse_screen_arguments(arguments)) return *refused;
    return std::nullopt;
  }
  ScriptedCommand command;
  command.job = form->job;
  std::vector<std::string> operands;
  bool options_ended = false;
  for (auto argument = arguments.begin(); argument != arguments.end(); ++argument) {
    // Compared by position and not by text, so a repeated switch is not skipped but lands among
    // the operands.
    if (argument == first) continue;
    if (!options_ended && *argument == END_OF_OPTIONS) {
      options_ended = true;
      continue;
    }
    if (options_ended || !is_option(*argument)) {
      operands.push_back(*argument);
      continue;
    }
    // Options are judged during the loop and operands after it, so an unknown option is reported
    // ahead of a bad operand, whichever comes first on the line.
    if (std::find(form->options.begin(), form->options.end(), *argument) == form->options.end()) {
      return refused(*form, "unknown option " + *argument);
    }
    // Each flag keeps an earlier true, so repeating an option changes nothing.
    command.dry_run = command.dry_run || *argument == "--dry-run";
    command.yes = command.yes || *argument == "--yes";
    command.duplicates = command.duplicates || *argument == "--duplicates";
    command.problems_only = command.problems_only || *argument == "--problems";
  }
  // Only /FIX lists --yes, so this pair can arise for no other switch.
  if (command.yes && command.dry_run) return refused(*form, "--yes and --dry-run together");
  return parse_operands(*form, command, operands);
}

std::optional<ArgumentRefusal> refuse_command_line(const std::vector<std::string>& arguments) {
  const std::optional<ParsedCommand> parsed = parse_scripted_command(arguments);
  if (!parsed) return std::nullopt;
  const auto* error = std::get_if<CommandError>(&*parsed);
  if (error == nullptr) return std::nullopt;
  return ArgumentRefusal{error->message, error->usage};
}

}  // namespace qx::tovask
