// Sequential reading of a file of fixed-size records, shared by FILES.QX and the
// HDR/IDX files: the end of the file ends the loop, but a partial record left
// at the end is a damaged file and stops the program (error 100), rather than
// being passed over as if it were not there.
#pragma once

#include <cstdint>
#include <span>

#include "platform/files/file_system.h"

namespace qx {

// The next record at the file's position: true when read, false at the end.
bool read_next_record(DosFile& file, std::span<uint8_t> record);

}  // namespace qx
