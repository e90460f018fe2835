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

// One of two record files that belong together (an area's HDR and IDX).
struct PairedFile {
  std::string_view path;
  size_t record_size = 1;
  uint64_t max_bytes = UINT64_MAX;
  std::vector<uint8_t>& bytes;
};
struct PairRead {
  DosResult<bool> first;
  DosResult<bool> second;
};

// Both files as read_whole_file reads each, as they stood together. An upload
// at a node appends to one and then to the other, so between its two appends
// they disagree by a record: their sizes are taken together, and again a
// moment later while they disagree, a few times, and each file is read up to
// its size at the last look. A pair that disagrees at every look does so for
// good. Only growth comes between: what lies within those sizes is as it was.
PairRead read_record_pair(FileSystem& files, const PairedFile& first, const PairedFile& second);

}  // namespace qx::tovask
