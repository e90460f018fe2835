/*
 * Turns the configured path into a directory prefix, completing the backslash before
 * on_named_drive sees it.
 */
#include "pallidor/file_base_path.h"

#include "platform/files/dos_path.h"

namespace qx::pallidor {

std::string configured_file_base_path(const ConfigRecord& config) {
  return on_named_drive(with_trailing_backslash(config.file_base_path(), FILE_BASE_PATH_CAPACITY));
}

}  // namespace qx::pallidor
