// The check reads each file it looks into whole, in one read, opened for
// reading only: a file base of a thousand areas is read in a few thousand
// calls, not one per record.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"

namespace qx::tovask {

// The file's bytes into `bytes`, whose room is kept from one file to the next
// (a fresh block for each of thousands of files costs more than reading them);
// the code of the open or read that failed otherwise, with `bytes` empty. A
// file larger than `max_bytes` is not read: value true, `bytes` empty.
DosResult<bool> read_whole_file(FileSystem& files, std::string_view path,
                                std::vector<uint8_t>& bytes, uint64_t max_bytes = UINT64_MAX);

}  // namespace qx::tovask
