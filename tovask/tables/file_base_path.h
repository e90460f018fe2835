// The file base path as tovask keeps it from CONFIG.QX: the screens, the moves
// and /CHECK all put the same text in front of a database file's name.
#pragma once

#include <string>

#include "common/config.h"

namespace qx::tovask {

// At most PATH_CAPACITY characters, as they stand: no backslash is added. A path
// without a drive letter is on no drive (on_named_drive): its database files
// are not found, as on a missing drive.
std::string configured_file_base_path(const ConfigRecord& config);

}  // namespace qx::tovask
