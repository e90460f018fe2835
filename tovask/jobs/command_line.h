// tovask's command line: a switch in upper case (the first argument that is no
// option, as /LIST), its operands after it, and options in the Linux style
// anywhere ("--" ends them, for a NAME that starts with "-").
//
//   tovask [/LIST]                          the screens, or the listing
//   tovask /CHECK [--duplicates] [--problems]
//   tovask /PACK ALL|AREAS [--dry-run]      AREAS: 3,7,10-20 (one or more)
//   tovask /MOVE FROM TO NAME... [--dry-run]
//   tovask /FIX [--yes | --dry-run]
//
// What can be told from the arguments alone is checked here, before anything
// starts: a switch that is not one of these (also one of them in lower case),
// an option the switch does not take, a number outside 1-1000, a range that
// runs backwards, FROM equal to TO, a missing operand. Whether an area is in
// use needs FILES.QX and is the job's own check. A first argument that is
// neither a switch nor an option starts the screens, as does "/list" (only
// "/LIST" itself is the listing); words after it are left to them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "common/numbers.h"
#include "platform/console/program_definition.h"

namespace qx::tovask {

enum class ScriptedSwitch { check, pack, move, fix };

struct AreaRequest {
  bool all = false;
  // In the order given, each area once; only when not `all`.
  std::vector<AreaNumber> areas;
  // Those given as a number of their own, not inside a range: they must be in use.
  std::vector<AreaNumber> single_areas;
};

struct ScriptedCommand {
  ScriptedSwitch job = ScriptedSwitch::check;
  AreaRequest pack_areas;           // /PACK
  AreaNumber from = AreaNumber::none;  // /MOVE
  AreaNumber to = AreaNumber::none;
  std::vector<std::string> names;   // /MOVE: file names and DOS wildcards
  bool dry_run = false;
  bool yes = false;
  bool duplicates = false;
  bool problems_only = false;  // /CHECK --problems
};

// Why the arguments were refused, naming the argument, and the usage line of
// the switch.
struct CommandError {
  std::string message;
  std::string usage;
};

using ParsedCommand = std::variant<ScriptedCommand, CommandError>;

// nullopt when the arguments ask for the screens or /LIST.
std::optional<ParsedCommand> parse_scripted_command(const std::vector<std::string>& arguments);

// The shared main's check of the whole command line: nullopt when tovask
// takes it.
std::optional<ArgumentRefusal> refuse_command_line(const std::vector<std::string>& arguments);

// "ALL", or numbers and ranges separated by commas ("3,7,10-20"); several
// arguments add up. An area named twice is packed once.
std::variant<AreaRequest, std::string> parse_area_list(const std::vector<std::string>& arguments);

// "/PACK" and "Usage: tovask /PACK ALL|AREAS [--dry-run]  (AREAS: 3,7,10-20)".
std::string_view switch_name(ScriptedSwitch job);
std::string_view switch_usage(ScriptedSwitch job);

// One area number, 1 to 1000; nullopt for anything else.
std::optional<AreaNumber> parse_area_number(const std::string& text);

}  // namespace qx::tovask
