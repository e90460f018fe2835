// merrith's part of --help: how it is started and what it does.
#pragma once

#include <string_view>

namespace qx::merrith {

constexpr std::string_view USAGE =
    "Usage: merrith\n"
    "Changes one setting (group, flags, security levels ...) in many file areas of a\n"
    "Quorvex BBS at once. Start it in the directory that holds Files.QX.\n";

}  // namespace qx::merrith
