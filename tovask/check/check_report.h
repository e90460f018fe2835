// What the file-base check found, collected while it reads and printed at the
// end, grouped by area: the check reads the base directory by directory (the
// database directories, each area directory once), so findings of one area turn
// up at different times and are put in order only when printed.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "common/numbers.h"

namespace qx::tovask {

// Findings about the base as a whole (FILES.QX itself, the journals, Files.NEW)
// carry this area number and are printed first, as "Base".
inline constexpr int WHOLE_BASE = 0;

enum class FindingKind { problem, note };

// The one repair of a finding that loses no file and no record, for a finding
// that has one (tovask /FIX makes it):
//   finish_journal    tovask's journal, finished as the next start would
//                     (a journal version never published goes with it);
//   remove_work_file  a pack's working file that no journal names, beside
//                     the file it was made from;
//   mark_missing      a record whose file the area's directory lacks gets M;
//   fill_idx          an IDX file with fewer whole records than its HDR file
//                     is made whole with empty records.
enum class RepairKind { finish_journal, remove_work_file, mark_missing, fill_idx };

struct Repair {
  RepairKind kind = RepairKind::finish_journal;
  RecordNumber record = RecordNumber::none;  // mark_missing
  uint64_t empty_records = 0;                // fill_idx: the records the IDX file lacks
  std::string file_name = {};                // mark_missing: the name the record gives
};

struct Finding {
  int area = WHOLE_BASE;
  std::string file;  // the DOS path of the file or directory concerned
  std::string text;
  FindingKind kind = FindingKind::problem;
  std::optional<Repair> repair;
  // What two looks at the area must both have seen for the finding to stand,
  // where the text says more than that (counts that uploads move on); the
  // text when empty.
  std::string claim = {};
  // A read that failed: it stands whatever another look saw, for a look that
  // could not read everything is no look at all.
  bool failed_read = false;
};

struct CheckReport {
  std::vector<Finding> findings;
  int areas_checked = 0;
  uint64_t records_checked = 0;

  Finding& problem(int area, std::string file, std::string text,
                   std::optional<Repair> repair = std::nullopt);
  Finding& note(int area, std::string file, std::string text,
                std::optional<Repair> repair = std::nullopt);
  uint64_t count(FindingKind kind) const;
};

// The findings of `second` that `first` has too (the same area, file, kind
// and claim), each matched once, and the failed reads of either: a look again
// at an area keeps what stands and drops what the BBS's own work showed for a
// moment.
std::vector<Finding> findings_in_both(const std::vector<Finding>& first,
                                      std::vector<Finding> second);

// "cannot be read (error 5)": a file or directory that is there but could not
// be read, with the DOS code of the failure.
std::string cannot_be_read(int dos_code);

// "Area 12  C:\FILES\UTIL\A.ZIP  record 4: not in the area's directory", a note
// with "note: " before its text, "Base  ..." for the base as a whole. Names and
// paths are CP437 bytes on the BBS; the line shows them as UTF-8.
std::string finding_line(const Finding& finding);
// "12 areas checked, 3456 records checked, 2 problems, 1 note".
std::string summary_line(const CheckReport& report);
// Every finding in area order, the order found within an area.
std::vector<const Finding*> ordered_findings(const CheckReport& report);

}  // namespace qx::tovask
