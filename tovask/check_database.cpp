/*
 * Checks one area's HDR, IDX and TXT files against each other and against the area's directory,
 * and adds what it finds to the report. All three files are read whole first; absent files, sizes
 * and record counts are judged before the records are walked in HDR order. One RecordCheck serves
 * that walk and remembers the names it has met, which is how a second listing is found. Looking up
 * a record's file also marks it as named in the directory listing, which the search for unnamed
 * files relies on later.
 */
#include "tovask/check_database.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "common/database_names.h"
#include "common/file_database.h"
#include "common/hdr_record.h"
#include "common/idx_record.h"
#include "platform/dos_name.h"
#include "tovask/check_reading.h"

namespace qx::tovask {

namespace {

// One database file as it was read. The bytes mean something only when the code is DOS_OK: after a
// failure they are empty, which looks the same as an empty file, so read() has to be asked first.
struct DatabaseFile {
  std::string path;
  DosCode code = DOS_OK;
  std::vector<uint8_t> bytes;

  // A path that is not found counts as missing too, so an absent directory is treated as absent
  // files and not as a failure to read.
  bool missing() const { return code == DOS_FILE_NOT_FOUND || code == DOS_PATH_NOT_FOUND; }
  bool read() const { return code == DOS_OK; }
};

DatabaseFile read_database_file(FileSystem& files, const std::string& file_base_path,
                                DatabaseKind kind, int area) {
  std::string path = database_file_name(file_base_path, kind, area);
  DosResult<std::vector<uint8_t>> read = read_whole_file(files, path);
  return {std::move(path), read.code, std::move(read.value)};
}

std::string records_text(uint64_t count) {
  return std::to_string(count).append(count == 1 ? " record" : " records");
}

// A file that is there but cannot be read, or whose size is not whole records.
void check_file(const DatabaseFile& file, size_t record_size, int area, CheckReport& report) {
  if (!file.read()) {
    // Silent for a missing file: the caller reports that itself, and only when another of the
    // three files is there.
    if (!file.missing()) {
      report.problem(area, file.path,
                     cannot_be_read(file.code));
    }
    return;
  }
  // The remainder is the length of the broken tail: 205 bytes in 100-byte records would leave 5. A
  // record size of 1, as passed for TXT, leaves none, so only a failed read is reported there.
  if (const size_t tail = file.bytes.size() % record_size) {
    report.problem(area, file.path,
                   std::to_string(tail).append(" bytes after the last whole record: not a whole number of ")
                       .append(std::to_string(record_size)).append("-byte records"));
  }
}

// Checks the records of one area in turn. It holds references to the files, the area and the
// report, which must outlive it. The map of names belongs to one area: an object used for two
// would report a name they share as listed before.
class RecordCheck {
 public:
  RecordCheck(const DatabaseFile& hdr, const DatabaseFile& txt, const CheckedArea& area,
              DirectoryListing* directory, CheckReport& report)
      : hdr_(hdr), txt_(txt), area_(area), directory_(directory), report_(report) {}

  void check(uint64_t r, const HdrRecord& record) {
    // Left before the name is remembered, so a live record may carry the same name as a deleted
    // one without a finding.
    if (record.is_unused() || (record.flags() & FILE_DELETED) != 0) return;
    const std::string name = record.file_name();
    const std::string label = "record " + std::to_string(r) + " (" + name + ")";
    // Without this test the empty bytes of an unread TXT file would give a finding for every
    // record's offset.
    if (txt_.read()) check_description(label, record.description_offset());
    if (!is_plain_dos_name(name)) {
      report_.problem(area_.number, hdr_.path,
                      "record " + std::to_string(r) + ": the name \"" + name +
                          "\" is not a plain DOS file name");
      // The name is neither remembered nor looked for, so a bad name gives no second finding as a
      // duplicate or a missing file.
      return;
    }
    // try_emplace keeps the number already stored, so with A.ZIP in records 2, 5 and 9 both 5 and
    // 9 are reported against record 2. The upper-cased key makes a.zip the same name.
    const auto [first, added] = first_record_of_.try_emplace(dos_upper(name), r);
    if (!added) {
      report_.problem(area_.number, hdr_.path,
                      label + ": listed before, in record " + std::to_string(first->second));
    }
    if (directory_ == nullptr) return;
    // Called even for a record flagged as missing or not available: the call marks the file as
    // named, and without it a file that is there would be noted as named by no record.
    const bool there = directory_->name_file(name);
    if (!there && (record.flags() & (FILE_MISSING | FILE_NOT_AVAILABLE)) == 0) {
      report_.problem(area_.number, directory_->dos_path() + name,
                      "record " + std::to_string(r) + ": not in the area's directory");
    }
  }

 private:
  // The description runs from its offset up to and including a zero byte,
  // which the program looks for in 32000 bytes.
  void check_description(const std::string& label, uint32_t offset) {
    const size_t size = txt_.bytes.size();
    // This also keeps size - offset below from wrapping around. An offset equal to the size is
    // already past the last byte, so in an empty TXT file no offset passes.
    if (offset >= size) {
      report_.problem(area_.number, txt_.path,
                      label + ": the description starts at " + std::to_string(offset) +
                          ", the file has " + std::to_string(size) + " bytes");
      return;
    }
    // With 40000 bytes, offset 10000 leaves 30000 to search, up to the end of the file; offset
    // 5000 leaves 35000, cut to 32000. The message tells the two cases apart by this span.
    const size_t span = std::min(size - offset, DESCRIPTION_BUFFER_SIZE);
    if (std::memchr(txt_.bytes.data() + offset, 0, span) != nullptr) return;
    report_.problem(area_.number, txt_.path,
                    label + ": no zero byte ends the description at " + std::to_string(offset) +
                        (span == DESCRIPTION_BUFFER_SIZE ? " within 32000 bytes"
                                                         : " before the end of the file"));
  }

  const DatabaseFile& hdr_;
  const DatabaseFile& txt_;
  const CheckedArea& area_;
  DirectoryListing* directory_;
  CheckReport& report_;
  std::unordered_map<std::string, uint64_t> first_record_of_;  // upper-cased name
};

}  // namespace

void check_area_database(FileSystem& files, const std::string& file_base_path,
                         const CheckedArea& area, DirectoryListing* directory,
                         CheckReport& report) {
  const DatabaseFile hdr = read_database_file(files, file_base_path, DatabaseKind::hdr, area.number);
  const DatabaseFile idx = read_database_file(files, file_base_path, DatabaseKind::idx, area.number);
  const DatabaseFile txt = read_database_file(files, file_base_path, DatabaseKind::txt, area.number);
  if (hdr.missing() && idx.missing() && txt.missing()) return;
  for (const DatabaseFile* file : {&hdr, &idx, &txt}) {
    if (file->missing()) report.problem(area.number, file->path, "missing; the area's other database files are there");
  }
  check_file(hdr, HDR_RECORD_SIZE, area.number, report);
  check_file(idx, IDX_RECORD_SIZE, area.number, report);
  check_file(txt, 1, area.number, report);
  // What was wrong with IDX and TXT is in the report by now; without the HDR file there are no
  // records to walk or count.
  if (!hdr.read()) return;
  // The division drops a broken tail, which check_file has already reported, so the walk below
  // never copies past the end.
  const uint64_t hdr_records = hdr.bytes.size() / HDR_RECORD_SIZE;
  const uint64_t idx_records = idx.bytes.size() / IDX_RECORD_SIZE;
  // An unread IDX file would count as 0 records and be reported a second time here.
  if (idx.read() && idx_records != hdr_records) {
    report.problem(area.number, idx.path,
                   records_text(idx_records).append(", the HDR file has ").append(records_text(hdr_records)));
  }
  RecordCheck records(hdr, txt, area, directory, report);
  HdrRecord record;
  for (uint64_t r = 1; r <= hdr_records; ++r) {
    // Records are numbered from 1 and stored from byte 0, so record 3 starts two record sizes in.
    const auto start = hdr.bytes.begin() + static_cast<std::ptrdiff_t>((r - 1) * HDR_RECORD_SIZE);
    std::copy(start, start + HDR_RECORD_SIZE, record.bytes.begin());
    records.check(r, record);
  }
  // Unused and deleted records are in this count, though their contents were not checked.
  report.records_checked += hdr_records;
}

}  // namespace qx::tovask
