// Where an area lives: the drive letter of its FILES.QX path, and the free
// space there. Only drives C: to Z: have a place in the per-drive tables, and
// only they can take a file.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/files/file_system.h"

namespace qx::tovask {

inline constexpr int FIRST_TABLE_DRIVE = 3;
inline constexpr int LAST_TABLE_DRIVE = 26;

// Indexed by drive number; only FIRST_TABLE_DRIVE to LAST_TABLE_DRIVE are used.
template <typename T>
using DriveTable = std::array<T, LAST_TABLE_DRIVE + 1>;

// The upper-cased first character of the path when it is a letter, else '?'
// (an empty path, a path without a drive letter).
char drive_letter_of(std::string_view path);
// The same for a first character already upper-cased (0 for an empty path).
char drive_letter_of_first(char upper_first);

// 1 = A: ... 26 = Z:; 0 for '?'.
inline int drive_number(char drive_letter) {
  return drive_letter == '?' ? 0 : drive_letter - 'A' + 1;
}

inline bool on_table_drive(char drive_letter) {
  const int drive = drive_number(drive_letter);
  return drive >= FIRST_TABLE_DRIVE && drive <= LAST_TABLE_DRIVE;
}

// Free bytes on the drive; -1 for a missing drive, and for one that is not
// C: to Z: (so nothing ever fits there).
int64_t drive_free_space(const FileSystem& files, char drive_letter);

}  // namespace qx::tovask
