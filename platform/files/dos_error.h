// DOS error codes as the programs report them, and the one table that maps host
// errno values onto them. 0 means success everywhere in the host layer.
#pragma once

#include <cstdint>

namespace qx {

using DosCode = int;

inline constexpr DosCode DOS_OK = 0;
inline constexpr DosCode DOS_FILE_NOT_FOUND = 2;
inline constexpr DosCode DOS_PATH_NOT_FOUND = 3;
inline constexpr DosCode DOS_TOO_MANY_OPEN_FILES = 4;
inline constexpr DosCode DOS_ACCESS_DENIED = 5;
inline constexpr DosCode DOS_NOT_SAME_DEVICE = 17;
inline constexpr DosCode DOS_LOCK_VIOLATION = 33;
inline constexpr DosCode DOS_NO_MORE_FILES = 18;
inline constexpr DosCode DOS_READ_PAST_END = 100;
inline constexpr DosCode DOS_DISK_WRITE_ERROR = 101;
inline constexpr DosCode DOS_FILE_NOT_OPEN = 103;

// errno -> DOS code; unknown values become DOS_ACCESS_DENIED.
DosCode dos_code_from_errno(int error_number);

// A value together with the DOS code of the operation that produced it.
template <typename T>
struct DosResult {
  DosCode code = DOS_OK;
  T value{};
  bool ok() const { return code == DOS_OK; }
};

}  // namespace qx
