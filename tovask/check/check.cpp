#include "tovask/check/check.h"

#include <sstream>
#include <string>
#include <vector>

#include "common/area_record.h"
#include "common/setting_advice.h"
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
#include "tovask/tables/bbs_config.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

namespace {

// Where the BBS's own files are, which no area may be.
struct BbsPlaces {
  const std::string& system_path;
  const std::string& file_base_path;
  std::string area_file;
};

// One look at the areas of a directory group.
void look_at(FileSystem& files, AreaDatabaseCheck& databases, const DirectoryGroup& group,
             const BbsPlaces& places, NamedFiles named, CheckReport& report) {
  databases.read_records(group.areas);
  ListedDirectory directory(files, group);
  for (size_t i = 0; i < group.areas.size(); ++i) {
    const CheckedArea& area = *group.areas[i];
    report.areas_checked += 1;
    // What a move refuses (data_directory.h) is named here with its reason.
    const std::string refused =
        names_a_drive(area.path)
            ? data_directory_refusal(files, area.path, places.system_path, places.file_base_path)
            : std::string();
    if (!refused.empty()) {
      report.problem(area.number, area.path, "refused as on a missing drive: " + refused);
    }
    databases.check(
        i, refused.empty() ? directory.listing_for(area, places.area_file, report) : nullptr, named,
        report);
  }
  directory.report_files(report);
}

}  // namespace

CheckReport check_file_base(BbsFiles& bbs, const CheckOptions& options) {
  CheckReport report;
  FileSystem& files = bbs.files();
  const BbsPlaces places{bbs.system_path, bbs.db.file_base_path, bbs.system_file(AREA_FILE_NAME)};
  const std::vector<CheckedArea> areas =
      read_named_areas(files, places.area_file, bbs.db.file_base_path, report);
  NamesAcrossAreas names;
  DuplicateContents contents;
  {
    // Nothing is written, so each database directory is read once for all
    // the names looked up in it.
    const auto pictures = files.hold_directory_pictures();
    AreaDatabaseCheck databases(files, bbs.db.file_base_path);
    const NamedFiles named{&names, options.duplicates ? &contents : nullptr};
    for (const DirectoryGroup& group : group_by_directory(files, areas)) {
      CheckReport first;
      look_at(files, databases, group, places, named, first);
      report.areas_checked += first.areas_checked;
      report.records_checked += first.records_checked;
      if (first.findings.empty()) continue;
      // The BBS works on while it is checked: what its own work showed for a
      // moment (a file landed whose records are still to come) is gone at a
      // second look, and only what both looks saw is reported.
      CheckReport second;
      look_at(files, databases, group, places, {}, second);
      for (Finding& finding : findings_in_both(first.findings, std::move(second.findings))) {
        report.findings.push_back(std::move(finding));
      }
    }
  }
  names.report(areas, report);
  // Opened one by one across all the area directories, which no picture
  // should keep.
  if (options.duplicates) contents.report(files, areas, report, options.contents_read);
  check_leftovers(bbs, report);
  return report;
}

int run_check(Process& process, PlainStreams& streams, const CheckOptions& options) {
  CheckReport report;
  try {
    // The same system directory and file base as the program's own start.
    BbsFiles bbs(process);
    load_bbs_config(bbs);
    report = check_file_base(bbs, options);
  } catch (const RunTimeError& stop) {
    streams.problem(stop_report(stop, process, "tovask"));
    return 2;
  }
  for (const Finding* finding : ordered_findings(report)) {
    if (finding->kind == FindingKind::problem) {
      streams.problem(finding_line(*finding));
    } else if (!options.problems_only) {
      streams.out << finding_line(*finding) << '\n';
    }
  }
  streams.out << summary_line(report) << '\n';
  return report.count(FindingKind::problem) == 0 ? 0 : 1;
}

int run_check(Process& process, std::ostream& out, const CheckOptions& options) {
  std::istringstream no_answers;
  PlainStreams streams{out, out, no_answers};
  streams.err_is_out = true;
  return run_check(process, streams, options);
}

}  // namespace qx::tovask
