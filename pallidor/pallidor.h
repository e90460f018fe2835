// pallidor, the area list editor: reorders the file areas of FILES.QX, inserts
// and deletes areas, and renumbers the area database files to match on saving.
#pragma once

#include "platform/console/console.h"
#include "platform/files/process.h"

namespace qx::pallidor {

// The whole program: finishes an interrupted run, reads the list, lets the
// operator edit it and asks whether to save; returns the exit code (0). A failed
// file operation ends it with a RunTimeError.
int run_pallidor(Console& console, Process& process);

}  // namespace qx::pallidor
