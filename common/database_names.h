// Names of an area's file database files: file_base_path + kind + "\FDB" + n +
// "." + kind, e.g. C:\QX\FDB\IDX\FDB7.IDX; working names use another extension
// (".$$$", ".TMP", ".DEL") in the same directory.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/numbers.h"

namespace qx {

enum class DatabaseKind { hdr, idx, txt };

// "HDR", "IDX" or "TXT".
std::string_view kind_text(DatabaseKind kind);
// The kind's own extension, ".HDR".
std::string kind_extension(DatabaseKind kind);

// An area's (or a slot's) file in its kind's directory: "FDB" + number +
// extension, "FDB7.HDR" or "FDB7.$$$", in capitals as directory searches
// of the programs hold the names.
std::string database_entry_name(int number, std::string_view extension);
// The number of a name "FDBn" + extension, when the name has that form.
std::optional<int> number_of_database_entry(std::string_view name, std::string_view extension);

// extension empty: the kind's own (".HDR"); otherwise as given (".TMP").
std::string database_file_name(std::string_view file_base_path, DatabaseKind kind, AreaNumber area,
                               std::string_view extension = {});

}  // namespace qx
