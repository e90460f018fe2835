// A DOS error code as a sysop reads it in a job's line.
#pragma once

#include <string>

#include "platform/files/dos_error.h"

namespace qx {

// "error 5, access denied"; "error 9" for a code the host layer never gives.
std::string dos_error_text(DosCode code);

}  // namespace qx
