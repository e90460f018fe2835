// tovask's part of --help: how it is started, what it does, its switches.
#pragma once

#include <string_view>

namespace qx::tovask {

constexpr std::string_view USAGE =
    "Usage: tovask [/LIST | /CHECK [--duplicates]]\n"
    "Moves files between the file areas of a Quorvex BBS and packs area databases.\n"
    "\n"
    "Switches (first argument, upper case):\n"
    "  /LIST        write the listing of all areas to Tovask.Lst, without the screens\n"
    "  /CHECK       check the file base and print a report; changes nothing;\n"
    "               exit 0 clean, 1 problems found, 2 cannot read\n"
    "  --duplicates with /CHECK: also name files with the same contents in two areas\n";

}  // namespace qx::tovask
