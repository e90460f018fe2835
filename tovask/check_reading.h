// The check reads each file it looks into whole, in one read, opened for
// reading only: a file base of a thousand areas is read in a few thousand
// calls, not one per record.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace qx::tovask {

// The file's bytes; the code of the open or read that failed otherwise.
DosResult<std::vector<uint8_t>> read_whole_file(FileSystem& files, std::string_view path);

}  // namespace qx::tovask
