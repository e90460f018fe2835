// The texts the shared main writes for --help and --version, and the refusal
// of an argument no program takes. The version comes from the build (the
// project's version), so it is kept in one place.
#include "platform/console/program_definition.h"

#include "qx_version.h"

namespace qx {

namespace {

constexpr std::string_view COMMON_OPTIONS =
    "  -h, --help   show this help and end\n"
    "  --version    show the version and end\n";

constexpr std::string_view ENVIRONMENT =
    "Environment:\n"
    "  QX           the Quorvex system directory (holds CONFIG.QX), e.g. C:\\QX\n"
    "  QX_DRIVES    where the DOS drives live, e.g. \"C=/srv/bbs/c;D=/mnt/cdrom\"\n"
    "  ESCDELAY     milliseconds after which a lone ESC counts as ESC (default 25)\n"
    "  QX_MOUSE     0 turns the mouse off\n";

// Every program refuses an option or a switch it does not know: a word that
// starts with "-" or "/" (a lone "-" is a word).
bool looks_like_switch_or_option(std::string_view argument) {
  return argument.size() > 1 && (argument.front() == '-' || argument.front() == '/');
}

}  // namespace

InfoRequest info_request(int argc, char** argv) {
  if (argc < 2) return InfoRequest::none;
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h") return InfoRequest::help;
  if (first == "--version") return InfoRequest::version;
  return InfoRequest::none;
}

std::string help_text(const ProgramDefinition& program) {
  return std::string(program.help.synopsis)
      .append(program.help.description)
      .append("\nOptions:\n")
      .append(program.help.options)
      .append(COMMON_OPTIONS)
      .append("\n")
      .append(ENVIRONMENT)
      .append("\nExit status:\n")
      .append(program.help.exit_status)
      .append("\nSee ")
      .append(program.name)
      .append("(1).\n");
}

std::string version_line(const ProgramDefinition& program) {
  return std::string(program.name).append(" ").append(QX_VERSION);
}

std::optional<ArgumentRefusal> refuse_arguments(const ProgramDefinition& program,
                                                const std::vector<std::string>& arguments) {
  if (program.check_arguments != nullptr) return program.check_arguments(arguments);
  for (const std::string& argument : arguments) {
    if (!looks_like_switch_or_option(argument)) continue;
    const char* kind = argument.front() == '/' ? ": unknown switch " : ": unknown option ";
    return ArgumentRefusal{std::string(program.name).append(kind).append(argument), ""};
  }
  return std::nullopt;
}

std::string refusal_text(const ProgramDefinition& program, const ArgumentRefusal& refusal) {
  std::string text = refusal.line;
  text.append("\n");
  if (refusal.usage.empty()) {
    text.append(program.help.synopsis);
  } else {
    text.append(refusal.usage);
    if (!refusal.usage.ends_with('\n')) text.append("\n");
  }
  return text.append("Try '")
      .append(program.name)
      .append(" --help' for more information.\n");
}

}  // namespace qx
