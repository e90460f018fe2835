// tovask /CHECK: reads the whole file base and reports what is wrong with it,
// without changing a byte, without the screens and without taking the BBS lock
// (like /LIST, it only reads).
//
// What it checks:
//   - FILES.QX is a whole number of 168-byte records; each named area's
//     directory starts with a drive letter, its drive is mapped (QX_DRIVES) and
//     the directory exists;
//   - each area with a database: HDR and IDX are whole numbers of records and
//     have as many records as each other; every record that is used and not
//     marked deleted has a plain DOS file name, a description that starts
//     inside the TXT file and ends with a zero byte within 32000 bytes, a name
//     not listed before in the same area, and, unless it is flagged missing or
//     not available, its file in the area's directory;
//   - in each area directory: names that differ only in case (under the
//     first area that uses the directory), and files that a record names but
//     that are empty or not regular files (under the record's area);
//   - the left-overs of interrupted work (check_leftovers.h) and what deals
//     with them;
//   - as notes only: files in an area directory that no record names (one
//     note per file, under the first area that uses the directory), .DEL
//     files of areas deleted in pallidor, a file name that the records of
//     an earlier area give too, and with --duplicates a file whose contents a
//     file of an earlier area has.
//
// The report, on standard output, one line per finding, in area order:
//
//   Area <n>  <DOS path of the file or directory>  <what is wrong>
//   Area <n>  <DOS path>  note: <what was seen>
//   Base  <DOS path>  <what is wrong>     (FILES.QX, journals, Files.NEW; first)
//
// for example
//
//   Area 12  C:\QX\FDB\IDX\FDB12.IDX  6 records, the HDR file has 7 records
//   Area 12  C:\FILES\UTIL\ZIPTOOL.ZIP  record 4: not in the area's directory
//   Area 12  C:\FILES\UTIL\README.TXT  note: in the directory, named by no record
//
// and last one summary line:
//
//   40 areas checked, 2345 records checked, 2 problems, 1 note
//
// A problem's line goes to standard error too (what cron mails); with
// --problems the notes are left out, and the summary still counts them.
//
// Exit code: 0 when there is no problem (notes may be there), 1 when there is
// at least one, 2 when the base cannot be read at all (no CONFIG.QX or no
// FILES.QX): then the only line is the run-time error line, with what to do
// under it when a setting is the cause.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "platform/console/program_definition.h"
#include "platform/files/process.h"
#include "tovask/check/check_report.h"
#include "tovask/tables/bbs_files.h"

namespace qx::tovask {

struct CheckOptions {
  bool duplicates = false;  // --duplicates: compare the contents of files across areas
  bool problems_only = false;  // --problems: the report without its notes
  // --duplicates: the bytes read so far of those the comparison reads, after
  // each file (a progress line for a sysop watching); may be empty.
  std::function<void(uint64_t done, uint64_t total)> contents_read = nullptr;
};

int run_check(Process& process, PlainStreams& streams, const CheckOptions& options);
// The same with every line on one stream.
int run_check(Process& process, std::ostream& out, const CheckOptions& options = {});

// The findings without printing them, for /FIX. A FILES.QX that cannot be read
// is a run-time stop.
CheckReport check_file_base(BbsFiles& bbs, const CheckOptions& options = {});

}  // namespace qx::tovask
