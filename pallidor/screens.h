// The screens and passes of pallidor between its start and its end, each in a
// file of its own.
#pragma once

#include <string_view>

#include "pallidor/pallidor_state.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/process.h"

namespace qx::pallidor {

inline constexpr std::string_view PROGRAM_TITLE = "Pallidor 2.00 - File Area List Editor";
inline constexpr uint8_t SQUARE = 254;  // the small filled square before a status line

// QX, CONFIG.QX and the file base path (kept up to 255 characters, ended with a
// backslash). The platform's default open mode stays in force.
void load_config(PallidorState& state, Process& process);

// Finishes a run that a crash or a stop interrupted, when Files.JNL is there, and
// tells the operator what was done. False when there was nothing to finish.
bool recover_interrupted_run(Console& console, PallidorState& state, FileSystem& files);

// Fills area_slots (and extra_records) from Files.QX with its running count.
void read_area_list(Console& console, PallidorState& state, FileSystem& files);

void draw_slot_list(Console& console, PallidorState& state);
// The list screen's key loop; returns on ESC.
void edit_area_list(Console& console, PallidorState& state, FileSystem& files);
void show_key_help(Console& console);

// After the list: an area left in the buffer is put back, then the save
// question, then the save or the restore of this run's deletions.
void finish_editing(Console& console, PallidorState& state, FileSystem& files);

// The whole program; returns the exit code.
int run_pallidor(Console& console, Process& process);

}  // namespace qx::pallidor
