/*
 * Takes the system path from the environment first, because reading the configuration record for
 * the file base path needs it.
 */
#include "tovask/tables/bbs_config.h"

#include "common/config.h"

namespace qx::tovask {

void load_bbs_config(BbsFiles& bbs) {
  bbs.system_path = make_system_path(bbs.process.env("QX"), PATH_CAPACITY);
  bbs.db.file_base_path =
      kept_file_base_path(read_config_record(bbs.files(), bbs.system_path), PATH_CAPACITY, BaseEnding::as_stored);
}

}  // namespace qx::tovask
