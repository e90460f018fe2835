/*
 * Reduces a path to a drive letter or '?', and asks the file system for free space only when that
 * letter has a table slot.
 */
#include "tovask/tables/area_drive.h"

#include "platform/files/dos_name.h"

namespace qx::tovask {

char drive_letter_of(std::string_view path) {
  return drive_letter_of_first(path.empty() ? '?' : dos_upper(path[0]));
}

char drive_letter_of_first(char upper_first) {
  return upper_first >= 'A' && upper_first <= 'Z' ? upper_first : '?';
}

int64_t drive_free_space(const FileSystem& files, char drive_letter) {
  return on_table_drive(drive_letter) ? files.free_space(drive_number(drive_letter)) : -1;
}

}  // namespace qx::tovask
