#include "tovask/check/check.h"

#include <string>
#include <vector>

#include "common/area_record.h"
#include "common/config.h"
#include "platform/files/data_directory.h"
#include "platform/files/dos_path.h"
#include "platform/files/run_time_error.h"
#include "tovask/check/check_areas.h"
#include "tovask/check/check_database.h"
#include "tovask/check/check_directories.h"
#include "tovask/check/check_duplicates.h"
#include "tovask/check/check_leftovers.h"
#include "tovask/check/check_names.h"
#include "tovask/check/check_report.h"
#include "tovask/tables/file_base_path.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

CheckReport check_file_base(FileSystem& files, const std::string& system_path,
                            const std::string& file_base_path, const CheckOptions& options) {
  CheckReport report;
  const std::string area_file = system_path + std::string(AREA_FILE_NAME);
  const std::vector<CheckedArea> areas = read_named_areas(files, area_file, report);
  NamesAcrossAreas names;
  DuplicateContents contents;
  {
    // Nothing is written, so each database directory is read once for all
    // the names looked up in it.
    const auto pictures = files.hold_directory_pictures();
    AreaDatabaseCheck databases(files, file_base_path,
                                {names, options.duplicates ? &contents : nullptr});
    for (const DirectoryGroup& group : group_by_directory(files, areas)) {
      ListedDirectory directory(files, group);
      for (const CheckedArea* area : group.areas) {
        report.areas_checked += 1;
        // What a move refuses (data_directory.h) is named here with its reason.
        const std::string refused =
            names_a_drive(area->path)
                ? data_directory_refusal(files, area->path, system_path, file_base_path)
                : std::string();
        if (!refused.empty()) {
          report.problem(area->number, area->path, "refused as on a missing drive: " + refused);
        }
        databases.check(*area, refused.empty() ? directory.listing_for(*area, area_file, report)
                                               : nullptr,
                        report);
      }
      directory.report_files(report);
    }
  }
  names.report(areas, report);
  // Opened one by one across all the area directories, which no picture
  // should keep.
  if (options.duplicates) contents.report(files, areas, report);
  check_leftovers(files, system_path, file_base_path, report);
  return report;
}

int run_check(Process& process, std::ostream& out, const CheckOptions& options) {
  try {
    // The same system directory and file base as the program's own start.
    const std::string system_path = make_system_path(process.env("QX"), PATH_CAPACITY);
    const std::string file_base_path =
        configured_file_base_path(read_config_record(process.files, system_path));
    const CheckReport report = check_file_base(process.files, system_path, file_base_path, options);
    print_report(report, out);
    return report.count(FindingKind::problem) == 0 ? 0 : 1;
  } catch (const RunTimeError& stop) {
    out << run_time_error_line(stop) << '\n';
    return 2;
  }
}

}  // namespace qx::tovask
