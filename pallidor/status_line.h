// The status lines of the start and of a save ("Reading FILES.QX", "Please
// Wait...") begin with a small filled square.
#pragma once

#include <cstdint>

#include "platform/console/cp437.h"

namespace qx::pallidor {

inline constexpr uint8_t SQUARE = CP437_SMALL_SQUARE;

}  // namespace qx::pallidor
