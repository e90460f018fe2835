// The screens of merrith: the banner, the start-up reading of Files.QX, the tag
// list with its key help, the change menu and the security flag screens.
#pragma once

#include <string_view>

#include "merrith/state.h"

namespace qx::merrith {

inline constexpr std::string_view PROGRAM_TITLE = "Merrith 1.00 - Global File Area Changer";

// Clears the screen; title, empty row, beta notice, empty row; cursor at (1, 5).
void show_banner(Console& console);

// Fills area_rows from Files.QX in the current directory, counting the records.
void load_area_rows(MerrithState& state);

// The tag screen from area_rows, first_shown (clamped here) and the bar.
void draw_area_list(MerrithState& state);
// The tag screen's key loop; returns on ESC.
void run_tag_list(MerrithState& state);
// The key help, until a key is pressed.
void show_key_help(Console& console);

// The change menu; returns on ESC.
void show_change_menu(MerrithState& state);
// Letter Y of the menu: one group of one flag set in every tagged area.
void change_flag_set(MerrithState& state);

}  // namespace qx::merrith
