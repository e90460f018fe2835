// The texts the shared main writes for --help and --version. The version comes
// from the build (the project's version), so it is kept in one place.
#include "platform/console/program_definition.h"

#include "qx_version.h"

namespace qx {

namespace {

constexpr std::string_view COMMON_HELP =
    "Options:\n"
    "  -h, --help   show this help and end\n"
    "  --version    show the version and end\n"
    "\n"
    "Environment:\n"
    "  QX           the Quorvex system directory (holds CONFIG.QX), e.g. C:\\QX\n"
    "  QX_DRIVES    where the DOS drives live, e.g. \"C=/srv/bbs/c;D=/mnt/cdrom\"\n"
    "  ESCDELAY     milliseconds after which a lone ESC counts as ESC (default 25)\n"
    "  QX_MOUSE     0 turns the mouse off\n"
    "\n";

}  // namespace

InfoRequest info_request(int argc, char** argv) {
  if (argc < 2) return InfoRequest::none;
  const std::string_view first = argv[1];
  if (first == "--help" || first == "-h") return InfoRequest::help;
  if (first == "--version") return InfoRequest::version;
  return InfoRequest::none;
}

std::string help_text(const ProgramDefinition& program) {
  return std::string(program.usage)
      .append("\n")
      .append(COMMON_HELP)
      .append("See ")
      .append(program.name)
      .append("(1).\n");
}

std::string version_line(const ProgramDefinition& program) {
  return std::string(program.name).append(" ").append(QX_VERSION);
}

}  // namespace qx
