// The banner: the program's title, and the top of the start-up, menu, help and
// flag screens.
#pragma once

#include <string_view>

#include "platform/console/console.h"

namespace qx::merrith {

inline constexpr std::string_view PROGRAM_TITLE = "Merrith 1.00 - Global File Area Changer";

// Clears the screen; title, empty row, beta notice, empty row; cursor at (1, 5).
void show_banner(Console& console);

}  // namespace qx::merrith
