// The start-up reading of Files.QX into the tag list's rows.
#pragma once

#include "merrith/state.h"

namespace qx::merrith {

// Fills area_rows from Files.QX in the current directory, counting the records.
void load_area_rows(MerrithState& state);

}  // namespace qx::merrith
