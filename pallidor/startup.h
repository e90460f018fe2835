// The start of pallidor: CONFIG.QX through QX, and the area list from FILES.QX.
#pragma once

#include "pallidor/pallidor_state.h"
#include "platform/console/console.h"
#include "platform/files/file_system.h"
#include "platform/files/process.h"

namespace qx::pallidor {

// QX, CONFIG.QX and the file base path (kept up to 255 characters, ended with a
// backslash). The platform's default open mode stays in force.
void load_config(PallidorState& state, Process& process);

// Fills area_slots (and extra_records) from Files.QX with its running count.
void read_area_list(Console& console, PallidorState& state, FileSystem& files);

}  // namespace qx::pallidor
