// Names of an area's file database files: file_base_path + kind + "\FDB" + n +
// "." + kind, e.g. C:\QX\FDB\IDX\FDB7.IDX; working names use another extension
// (".$$$", ".TMP", ".DEL") in the same directory.
#pragma once

#include <string>
#include <string_view>

#include "common/numbers.h"

namespace qx {

enum class DatabaseKind { hdr, idx, txt };

// "HDR", "IDX" or "TXT".
std::string_view kind_text(DatabaseKind kind);
// extension empty: the kind's own (".HDR"); otherwise as given (".TMP").
std::string database_file_name(std::string_view file_base_path, DatabaseKind kind, AreaNumber area,
                               std::string_view extension = {});

}  // namespace qx
