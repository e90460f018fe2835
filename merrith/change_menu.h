// The change menu: one letter picks the setting that a pass changes in every
// tagged area.
#pragma once

#include "merrith/state.h"

namespace qx::merrith {

// The change menu; returns on ESC.
void show_change_menu(MerrithState& state);

}  // namespace qx::merrith
