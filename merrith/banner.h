// The banner: the program's title, and the top of the start-up, menu, help and
// flag screens.
#pragma once

#include <string_view>

#include "platform/console/console.h"
#include "qx_version.h"

namespace qx::merrith {

// The version is the project's, as --version says it.
inline constexpr std::string_view PROGRAM_TITLE =
    "Merrith " QX_VERSION " - Global File Area Changer";

// Clears the screen; title, empty row, beta notice, empty row; cursor at (1, 5).
void show_banner(Console& console);

}  // namespace qx::merrith
