/*
 * Writes a drive's free kilobytes, or a warning in their place, and tells the caller which.
 */
#include "tovask/screens/free_space_text.h"

#include "platform/console/colours.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {

bool write_free_space(Console& console, const FileSystem& files, const AreaEntry& area) {
  const int64_t free = drive_free_space(files, area.drive_letter);
  // Only a negative figure means missing; a full drive gives 0 and still returns true.
  if (free < 0) {
    console.set_colors(colour::LightRed, colour::Black);
    console.write(" Appears To Be Missing!");
    return false;
  }
  console.set_colors(colour::White, colour::Black);
  console.write(format_thousands(free / 1024));
  console.set_colors(colour::Cyan, colour::Black);
  console.write(" KB Free    ");
  return true;
}

}  // namespace qx::tovask
