/*
 * Foretells each file's outcome by opening the source read-only and testing room and name in the
 * target. Answers depend on the order of calls, since free_ and names_placed_ carry what earlier
 * files would take.
 */
#include "tovask/jobs/move_forecast.h"

#include "platform/files/dos_name.h"
#include "platform/files/dos_path.h"
#include "platform/files/file_search.h"
#include "tovask/tables/area_drive.h"

namespace qx::tovask {

MoveForecaster::MoveForecaster(BbsFiles& bbs, const MoveJob& job)
    : bbs_(bbs), job_(job), free_(drive_free_space(bbs.files(), job.target.drive_letter)) {}

MoveForecast MoveForecaster::next(const FileEntry& file) {
  FileSystem& files = bbs_.files();
  if (!is_plain_dos_name(file.file_name) || !names_a_drive(job_.source.directory)) {
    return {MoveOutcome::unable_to_open};
  }
  const std::string source = job_.source.file(file.file_name);
  const std::string target = job_.target.file(file.file_name);
  DosResult<DosFile> opened = files.open(source, 1, FileAccess::read_only);
  if (!opened.ok()) return {MoveOutcome::unable_to_open};
  const DosResult<uint64_t> size = opened.value.size_in_records();
  (void)opened.value.close();
  if (!size.ok()) return {MoveOutcome::unable_to_open};
  const bool taken = names_a_drive(target) &&
                     (names_placed_.contains(file.file_name) || name_taken(files, target));
  // A negative free_ is caught before the cast, which would turn it into a huge room. A rename
  // must pass this too; a file that exactly fills the room passes.
  if (free_ < 0 || !names_a_drive(job_.target.directory) ||
      size.value > static_cast<uint64_t>(free_)) {
    return {MoveOutcome::no_room, taken};
  }
  if (taken) return {MoveOutcome::name_taken, true};
  names_placed_.insert(file.file_name);
  if (dos_upper(job_.source.directory.front()) == dos_upper(job_.target.directory.front())) {
    return {MoveOutcome::renamed};
  }
  // Only a copy uses up room: with 100 bytes free, a 60-byte copy leaves 40, and a second gets
  // no_room.
  free_ -= static_cast<int64_t>(size.value);
  return {MoveOutcome::copied};
}

}  // namespace qx::tovask
