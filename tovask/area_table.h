// The area table: every named area of FILES.QX, read once at start with a
// running percentage, and the look-ups on it.
#pragma once

#include <cstdint>
#include <optional>

#include "tovask/tovask_state.h"

namespace qx::tovask {

// The title rows, "Reading FILES.QX", then rows 1 to area_count from FILES.QX
// (at most MAX_AREAS; a FILES.QX with more named areas says that only the first
// ones are shown) and the drives in use.
void read_area_table(TovaskState& state);

// The first filled row whose area_number is `area`; none when no row has it.
// (Every row number, MAX_AREAS too, may be a filled row.)
std::optional<int> find_area_row(const TovaskState& state, AreaNumber area);

// Free bytes on the area's drive; -1 for a missing drive, and for an area that
// has no drive of C: to Z: (so nothing ever fits there).
int64_t area_free_space(TovaskState& state, const AreaEntry& area);

// That free space as the picker and the "Copying to" line show it: kilobytes in
// white and " KB Free    " in cyan, or " Appears To Be Missing!" in light red.
// False for a missing drive.
bool write_free_space(TovaskState& state, const AreaEntry& area);

}  // namespace qx::tovask
