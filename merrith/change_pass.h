// A change pass: the one place where merrith writes Files.QX. Each tagged area's
// record is read immediately before it is written, and only the bytes the change
// makes different are written (shared_area_file.h: the BBS may be editing the
// same file), so a stop in the middle leaves every record either as it was or
// with its new value.
#pragma once

#include <functional>

#include "common/area_record.h"
#include "merrith/state.h"

namespace qx::merrith {

// Applies one setting to a record (and, for the group letters, to its row).
using AreaChange = std::function<void(AreaRecord& record, AreaTagRow& row)>;

// True when at least one area is tagged; otherwise shows the warning below the
// cursor, waits a second and returns false.
bool require_tagged_areas(MerrithState& state);

// Opens Files.QX, changes the tagged areas in ascending order with the
// "Reading Area " / "Writing Area " lines on row 24, looks again for changes a
// writer of the BBS undid and makes them again (a warning when that does not
// end), and closes the file.
void change_pass(MerrithState& state, const AreaChange& change);

}  // namespace qx::merrith
