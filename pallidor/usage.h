// pallidor's part of --help: how it is started and what it does.
#pragma once

#include <string_view>

namespace qx::pallidor {

constexpr std::string_view USAGE =
    "Usage: pallidor\n"
    "Reorders the file area list of a Quorvex BBS and renumbers the area database\n"
    "files to match. Start it in the directory that holds Files.QX.\n";

}  // namespace qx::pallidor
