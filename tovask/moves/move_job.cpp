#include "tovask/moves/move_job.h"

#include "common/area_file.h"
#include "platform/files/checked_steps.h"
#include "platform/files/data_directory.h"
#include "platform/files/dos_path.h"
#include "tovask/tables/area_drive.h"

namespace qx::tovask {
namespace {

// An area in the system directory or the file base, or one reached through
// a link of another owner, is as on a missing drive: nothing moves in or out.
AreaPlace place_of(BbsFiles& bbs, DosFile& file, AreaNumber area) {
  AreaRecord record;
  read_area_record(file, value_of(area), record);
  const std::string path = usable_data_directory(bbs.files(), record.file_path(), bbs.system_path,
                                                 bbs.db.file_base_path);
  return {area, with_trailing_backslash(path), drive_letter_of(path)};
}

}  // namespace

MoveJob read_move_job(BbsFiles& bbs, AreaNumber source, AreaNumber target) {
  DosFile file = open_area_file(bbs.files(), bbs.system_file(AREA_FILE_NAME));
  MoveJob job;
  job.source = place_of(bbs, file, source);
  job.target = place_of(bbs, file, target);
  close_checked(file);
  return job;
}

}  // namespace qx::tovask
