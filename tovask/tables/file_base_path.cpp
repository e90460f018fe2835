/*
 * Cuts the configured path to its capacity before on_named_drive sees it, so the shortened text is
 * what counts.
 */
#include "tovask/tables/file_base_path.h"

#include "platform/files/dos_path.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

std::string configured_file_base_path(const ConfigRecord& config) {
  return on_named_drive(config.file_base_path().substr(0, PATH_CAPACITY));
}

}  // namespace qx::tovask
