// merrith's parts of --help: how it is started, what it does, its exit codes.
#pragma once

#include "platform/console/program_definition.h"

namespace qx::merrith {

inline constexpr ProgramHelp HELP = {
    .synopsis = "Usage: merrith\n",
    .description =
        "Changes one setting (group, flags, security levels ...) in many file areas of a\n"
        "Quorvex BBS at once. It works on the Files.QX of the current directory: cd to\n"
        "the Quorvex system directory first. It takes no switches and no options.\n",
    .options = "",
    .exit_status = SCREENS_EXIT_STATUS,
};

}  // namespace qx::merrith
