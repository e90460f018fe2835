// Letter Y of the change menu: the security flag screens.
#pragma once

#include "merrith/state.h"

namespace qx::merrith {

// One group of one flag set in every tagged area.
void change_flag_set(MerrithState& state);

}  // namespace qx::merrith
