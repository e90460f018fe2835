/*
 * Builds the names of an area's working and set-aside files by passing database_file_name a fixed
 * extension, so each lies in the same directory as the database file it belongs to.
 */
#include "common/bbs_file_names.h"

namespace qx {

std::string pack_work_file_name(std::string_view file_base_path, DatabaseKind kind, AreaNumber area) {
  return database_file_name(file_base_path, kind, area, PACK_WORK_EXTENSION);
}

std::string renumbering_file_name(std::string_view file_base_path, DatabaseKind kind, AreaNumber area) {
  return database_file_name(file_base_path, kind, area, RENUMBERING_EXTENSION);
}

std::string deleted_file_name(std::string_view file_base_path, DatabaseKind kind, AreaNumber area) {
  return database_file_name(file_base_path, kind, area, DELETED_EXTENSION);
}

}  // namespace qx
