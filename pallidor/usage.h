// pallidor's parts of --help: how it is started, what it does, its exit codes.
#pragma once

#include "platform/console/program_definition.h"

namespace qx::pallidor {

inline constexpr ProgramHelp HELP = {
    .synopsis = "Usage: pallidor\n",
    .description =
        "Reorders the file area list of a Quorvex BBS and renumbers the area database\n"
        "files to match. It works on the Files.QX of the current directory: cd to the\n"
        "Quorvex system directory first. It takes no switches and no options.\n",
    .options = "",
    .exit_status = SCREENS_EXIT_STATUS,
};

}  // namespace qx::pallidor
