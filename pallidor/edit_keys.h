// The yes/no questions of the list screen and of the save.
#pragma once

#include "platform/console/console.h"

namespace qx::pallidor {

// Waits for Y, N or ENTER (which counts as Y), either case; other keys are ignored.
bool ask_yes(Console& console);

}  // namespace qx::pallidor
