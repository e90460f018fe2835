// The files the programs write in a BBS besides FILES.QX and the databases
// themselves, by the names they give them. A name that does not exist is
// created as it is spelled, so the case of each stays as written here; /CHECK
// looks for the same names. The lock file is named by the lock
// (platform/files/bbs_lock.h), which lies below this library.
//
// Beside FILES.QX, in the system directory:
//   Files.MVJ, Files.MVT   the journal of a file move or a pack, and a new
//                          version of it until it is published
//   Files.JNL, Files.JNT   the journal of a save or a deletion of areas, and a
//                          new version of it until it is published
//   Files.NEW, Files.Old   the area list a save writes, and the one it replaced
// Beside an area's database files, FDBn with another extension:
//   .$$$                   a pack's working file
//   .TMP                   a file set aside while its area takes a new number
//   .DEL                   a file of a deleted area
#pragma once

#include <string>
#include <string_view>

#include "common/database_names.h"
#include "common/journal_text.h"

namespace qx {

inline constexpr std::string_view MOVE_JOURNAL_NAME = "Files.MVJ";
inline constexpr JournalKind MOVE_JOURNAL_KIND{"tovask journal", 2};
inline constexpr std::string_view MOVE_JOURNAL_WORK_NAME = "Files.MVT";
inline constexpr std::string_view AREA_LIST_JOURNAL_NAME = "Files.JNL";
inline constexpr JournalKind AREA_LIST_JOURNAL_KIND{"pallidor journal", 3};
inline constexpr std::string_view AREA_LIST_JOURNAL_WORK_NAME = "Files.JNT";
inline constexpr std::string_view NEW_AREA_FILE_NAME = "Files.NEW";
inline constexpr std::string_view OLD_AREA_FILE_NAME = "Files.Old";

inline constexpr std::string_view PACK_WORK_EXTENSION = ".$$$";
inline constexpr std::string_view RENUMBERING_EXTENSION = ".TMP";
inline constexpr std::string_view DELETED_EXTENSION = ".DEL";

// The names of area n's files under those extensions, "C:\QX\FDB\HDR\FDB7.$$$".
std::string pack_work_file_name(std::string_view file_base_path, DatabaseKind kind, AreaNumber area);
std::string renumbering_file_name(std::string_view file_base_path, DatabaseKind kind, AreaNumber area);
std::string deleted_file_name(std::string_view file_base_path, DatabaseKind kind, AreaNumber area);

}  // namespace qx
