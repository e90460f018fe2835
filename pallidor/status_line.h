// The status lines of the start and of a save ("Reading FILES.QX", "Please
// Wait...") begin with a small filled square.
#pragma once

#include <cstdint>

namespace qx::pallidor {

inline constexpr uint8_t SQUARE = 254;  // CP437's small filled square

}  // namespace qx::pallidor
