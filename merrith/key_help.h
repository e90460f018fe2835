// The tag list's key help screen.
#pragma once

#include "platform/console/console.h"

namespace qx::merrith {

// The key help, until a key is pressed.
void show_key_help(Console& console);

}  // namespace qx::merrith
