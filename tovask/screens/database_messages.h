// The messages tovask writes for a file database operation the library could
// only report: a TXT file that will not open ends the program after saying so.
#pragma once

#include "common/file_database.h"
#include "platform/console/console.h"

namespace qx::tovask {

// Nothing for a result that is done; for a TXT file that could not be opened,
// "Error <code> Opening <path>" on a line of its own, then the end of the program
// (Halt with exit code 0: the operator has been told, nothing is rolled back).
void stop_unless_description_read(Console& console, const RecordResult& result);

}  // namespace qx::tovask
