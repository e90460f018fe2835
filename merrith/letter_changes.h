// The change-menu letters A to Z but Y: each asks its question and yields the
// change that the pass then makes in every tagged area.
#pragma once

#include <optional>

#include "merrith/change_pass.h"

namespace qx::merrith {

// Asks the question of `letter`; nullopt when the answer changes nothing.
std::optional<AreaChange> ask_change(MerrithState& state, char letter);

}  // namespace qx::merrith
