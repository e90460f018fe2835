// The tag searches of the file list: K tags every file whose name or description
// holds a typed text, F every file whose name matches a typed pattern. Both only
// add tags, show their progress on row 25 and can be stopped with ESC.
#pragma once

#include <string_view>

#include "tovask/screens/tovask_state.h"

namespace qx::tovask {

void keyword_search(TovaskState& state);
void filename_search(TovaskState& state);

// Whether the upper-cased keyword stands whole in one of the description's
// windows of 249 bytes that start 200 apart (so any keyword of up to 50
// characters is found wherever it stands). `description` runs up to, not
// including, its zero byte; `length` is description_length.
bool description_holds(std::string_view description, size_t length, std::string_view keyword);

}  // namespace qx::tovask
