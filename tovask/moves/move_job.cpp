#include "tovask/moves/move_job.h"

#include "common/area_file.h"
#include "platform/files/checked_steps.h"
#include "platform/files/dos_path.h"
#include "tovask/tables/area_drive.h"

namespace qx::tovask {
namespace {

AreaPlace place_of(DosFile& file, AreaNumber area) {
  AreaRecord record;
  read_area_record(file, value_of(area), record);
  const std::string path = record.file_path();
  return {area, with_trailing_backslash(path), drive_letter_of(path)};
}

}  // namespace

MoveJob read_move_job(BbsFiles& bbs, AreaNumber source, AreaNumber target) {
  DosFile file = open_area_file(bbs.files(), bbs.system_file(AREA_FILE_NAME));
  MoveJob job;
  job.source = place_of(file, source);
  job.target = place_of(file, target);
  close_checked(file);
  return job;
}

}  // namespace qx::tovask
