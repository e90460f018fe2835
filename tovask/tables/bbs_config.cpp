#include "tovask/tables/bbs_config.h"

#include "common/config.h"
#include "tovask/tables/file_base_path.h"

namespace qx::tovask {

void load_bbs_config(BbsFiles& bbs) {
  bbs.system_path = make_system_path(bbs.process.env("QX"), PATH_CAPACITY);
  bbs.db.file_base_path =
      configured_file_base_path(read_config_record(bbs.files(), bbs.system_path));
}

}  // namespace qx::tovask
