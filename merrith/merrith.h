// merrith, the bulk area settings program: tags file areas in a list and changes
// one setting in the FILES.QX record of every tagged area at once.
#pragma once

#include "platform/console/console.h"
#include "platform/files/process.h"

namespace qx::merrith {

// The whole program: reads CONFIG.QX and Files.QX, runs the tag list until ESC,
// leaves the banner on the screen and returns the exit code (0). A failed file
// operation ends it with a RunTimeError.
int run_merrith(Console& console, Process& process);

}  // namespace qx::merrith
