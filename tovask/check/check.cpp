#include "tovask/check/check.h"

#include <string_view>

#include "common/area_record.h"
#include "common/config.h"
#include "platform/files/run_time_error.h"
#include "tovask/check/check_areas.h"
#include "tovask/check/check_database.h"
#include "tovask/check/check_directories.h"
#include "tovask/check/check_leftovers.h"
#include "tovask/check/check_report.h"
#include "tovask/file_base_path.h"
#include "tovask/bbs_files.h"

namespace qx::tovask {

namespace {

constexpr std::string_view CHECK_SWITCH = "/CHECK";

}  // namespace

int run_check(Process& process, std::ostream& out) {
  FileSystem& files = process.files;
  try {
    // The same system directory and file base as the program's own start.
    const std::string system_path = make_system_path(process.env("QX"), PATH_CAPACITY);
    const std::string file_base_path =
        configured_file_base_path(read_config_record(files, system_path));
    // Nothing is written, so each directory is read once for all the names
    // looked up in it.
    const auto pictures = files.hold_directory_pictures();
    CheckReport report;
    const std::string area_file = system_path + std::string(AREA_FILE_NAME);
    AreaDirectories directories(files, area_file);
    AreaDatabaseCheck databases(files, file_base_path);
    for (const CheckedArea& area : read_named_areas(files, area_file, report)) {
      report.areas_checked += 1;
      DirectoryListing* directory = directories.directory_of(area, report);
      databases.check(area, directory, report);
    }
    directories.note_unnamed_files(report);
    check_leftovers(files, system_path, file_base_path, report);
    print_report(report, out);
    return report.count(FindingKind::problem) == 0 ? 0 : 1;
  } catch (const RunTimeError& stop) {
    out << run_time_error_line(stop) << '\n';
    return 2;
  }
}

std::optional<int> check_switch_job(Process& process, std::ostream& out) {
  if (process.first_argument() != CHECK_SWITCH) return std::nullopt;
  return run_check(process, out);
}

}  // namespace qx::tovask
