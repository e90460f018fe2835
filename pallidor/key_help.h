// The list screen's key help.
#pragma once

#include "platform/console/console.h"

namespace qx::pallidor {

// The key help, until a key is pressed.
void show_key_help(Console& console);

}  // namespace qx::pallidor
