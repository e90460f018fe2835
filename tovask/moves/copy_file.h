// The block copy of a file to another directory, a block of the size of the
// program's one 32000-byte buffer (the description buffer) at a time, keeping
// the source's DOS date and time and its permission bits. The kernel copies
// each block where it can; the buffer carries it where it cannot (between file
// systems). A copy counts only when it is whole and on disk: the target is
// flushed, and its directory after it, before the caller may delete the
// source. A copy that fails part way leaves no partial target behind.
//
// It copies the bytes the source had when it began, and fails (code 33, the
// file is in use) when the source changed size or its name came to hold
// another file meanwhile; it fails with code 5 when the target's name no
// longer holds the copy, and then leaves that name alone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

enum class CopyOutcome {
  copied,
  not_created,  // the target could not be created; nothing was written
  disk_full,    // a write came short
  failed,       // a read or write failed with `code`
};

struct CopyResult {
  CopyOutcome outcome = CopyOutcome::copied;
  DosCode code = DOS_OK;
};

// Called after each block with the bytes copied so far and the source's size.
using CopyProgress = std::function<void(uint64_t copied, uint64_t size)>;

// Copies `from` (opened again here) to `to`. The source is left as it is.
CopyResult copy_file(BbsFiles& bbs, const std::string& from, const std::string& to,
                     const CopyProgress& progress);

}  // namespace qx::tovask
