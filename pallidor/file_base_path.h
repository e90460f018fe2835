// The file base path as pallidor keeps it from CONFIG.QX. pallidor builds the
// names of the IDX, HDR and TXT directories from it, so it always ends with a
// backslash.
#pragma once

#include <string>

#include "common/config.h"

namespace qx::pallidor {

// Up to 255 characters, a backslash appended when missing (and when it fits). A
// path without a drive letter is on no drive (on_named_drive): no database file
// is found under it and none is renamed there.
std::string configured_file_base_path(const ConfigRecord& config);

}  // namespace qx::pallidor
