// A drive's free space as the picker and the "Copying to" line show it.
#pragma once

#include "platform/console/console.h"
#include "tovask/tables/area_table.h"

namespace qx::tovask {

// Kilobytes in white and " KB Free    " in cyan, or " Appears To Be Missing!"
// in light red. False for a missing drive.
bool write_free_space(Console& console, const FileSystem& files, const AreaEntry& area);

}  // namespace qx::tovask
