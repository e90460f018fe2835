#include "tovask/check/check.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "common/area_record.h"
#include "common/config.h"
#include "platform/files/run_time_error.h"
#include "tovask/check/check_areas.h"
#include "tovask/check/check_database.h"
#include "tovask/check/check_directories.h"
#include "tovask/check/check_duplicates.h"
#include "tovask/check/check_leftovers.h"
#include "tovask/check/check_names.h"
#include "tovask/check/check_report.h"
#include "tovask/file_base_path.h"
#include "tovask/bbs_files.h"

namespace qx::tovask {

namespace {

constexpr std::string_view CHECK_SWITCH = "/CHECK";
constexpr std::string_view DUPLICATES_OPTION = "--duplicates";

}  // namespace

int run_check(Process& process, std::ostream& out, const CheckOptions& options) {
  FileSystem& files = process.files;
  try {
    // The same system directory and file base as the program's own start.
    const std::string system_path = make_system_path(process.env("QX"), PATH_CAPACITY);
    const std::string file_base_path =
        configured_file_base_path(read_config_record(files, system_path));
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
          databases.check(*area, directory.listing_for(*area, area_file, report), report);
        }
        directory.report_files(report);
      }
    }
    names.report(areas, report);
    // Opened one by one across all the area directories, which no picture
    // should keep.
    if (options.duplicates) contents.report(files, areas, report);
    check_leftovers(files, system_path, file_base_path, report);
    print_report(report, out);
    return report.count(FindingKind::problem) == 0 ? 0 : 1;
  } catch (const RunTimeError& stop) {
    out << run_time_error_line(stop) << '\n';
    return 2;
  }
}

std::optional<int> check_switch_job(Process& process, std::ostream& out) {
  const std::vector<std::string>& arguments = process.arguments;
  if (std::find(arguments.begin(), arguments.end(), CHECK_SWITCH) == arguments.end()) {
    return std::nullopt;
  }
  CheckOptions options;
  for (const std::string& argument : arguments) {
    if (argument == DUPLICATES_OPTION) {
      options.duplicates = true;
    } else if (argument != CHECK_SWITCH) {
      out << "tovask /CHECK: unknown option " << argument << ", known: " << DUPLICATES_OPTION
          << '\n';
      return 2;
    }
  }
  return run_check(process, out, options);
}

}  // namespace qx::tovask
