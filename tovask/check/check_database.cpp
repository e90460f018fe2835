#include "tovask/check/check_database.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "common/database_names.h"
#include "common/file_database.h"
#include "common/hdr_record.h"
#include "common/idx_record.h"
#include "platform/files/dos_name.h"
#include "tovask/check/check_reading.h"

namespace qx::tovask {

namespace {

struct DatabaseFile {
  std::string path;
  DosCode code = DOS_OK;
  bool too_large = false;  // larger than its format allows: not read
  uint64_t max_bytes = 0;
  const std::vector<uint8_t>& bytes;

  DatabaseFile(std::string path_read, DatabaseKind kind, DosResult<bool> read,
               const std::vector<uint8_t>& read_bytes);

  bool missing() const { return code == DOS_FILE_NOT_FOUND || code == DOS_PATH_NOT_FOUND; }
  bool read() const { return code == DOS_OK && !too_large; }
};

// The largest file of the kind that the format allows: 65535 records, and for
// a TXT file what its 32-bit offsets reach.
uint64_t max_bytes_of(DatabaseKind kind) {
  switch (kind) {
    case DatabaseKind::hdr:
      return MAX_HDR_RECORDS * HDR_RECORD_SIZE;
    case DatabaseKind::idx:
      return MAX_HDR_RECORDS * IDX_RECORD_SIZE;
    case DatabaseKind::txt:
      break;
  }
  return UINT32_MAX;
}

DatabaseFile::DatabaseFile(std::string path_read, DatabaseKind kind, DosResult<bool> read,
                           const std::vector<uint8_t>& read_bytes)
    : path(std::move(path_read)),
      code(read.code),
      too_large(read.value),
      max_bytes(max_bytes_of(kind)),
      bytes(read_bytes) {}

std::string record_text(uint64_t r) {
  return std::string("record ").append(std::to_string(r));
}

std::string records_text(uint64_t count) {
  return std::to_string(count).append(count == 1 ? " record" : " records");
}

// A file that is there but cannot be read, or whose size is not whole records.
void check_file(const DatabaseFile& file, size_t record_size, int area, CheckReport& report) {
  if (file.too_large) {
    report.problem(area, file.path,
                   std::string("more than the ")
                       .append(std::to_string(file.max_bytes))
                       .append(" bytes its format allows; not read"));
    return;
  }
  if (!file.read()) {
    if (!file.missing()) {
      report.problem(area, file.path, cannot_be_read(file.code)).failed_read = true;
    }
    return;
  }
  if (const size_t tail = file.bytes.size() % record_size) {
    report.problem(area, file.path,
                   std::to_string(tail)
                       .append(" bytes after the last whole record: not a whole number of ")
                       .append(std::to_string(record_size))
                       .append("-byte records"));
  }
}

class RecordCheck {
 public:
  // `rewritable`: the area's database is sound enough to be repaired: its
  // IDX file whole and no longer than its HDR file. Beside a longer one, which
  // record pairs with which cannot be told, and the sysop looks first.
  RecordCheck(const DatabaseFile& hdr, const DatabaseFile& txt, const CheckedArea& area,
              DirectoryListing* directory, NamedFiles named, bool rewritable, CheckReport& report)
      : hdr_(hdr),
        txt_(txt),
        area_(area),
        directory_(directory),
        named_(named),
        rewritable_(rewritable),
        report_(report) {}

  void check(uint64_t r, const HdrRecord& record) {
    if (record.is_unused() || (record.flags() & FILE_DELETED) != 0) return;
    const std::string name = record.file_name();
    // Built only for a finding: a million sound records make none.
    const auto label = [&] { return record_text(r).append(" (").append(name).append(")"); };
    if (txt_.read()) check_description(label, record.description_offset());
    if (!is_plain_dos_name(name)) {
      report_.problem(area_.number, hdr_.path,
                      record_text(r)
                          .append(": the name \"")
                          .append(name)
                          .append("\" is not a plain DOS file name"));
      return;
    }
    std::string upper = dos_upper(name);
    if (named_.names != nullptr) named_.names->add(upper, area_.number, r);
    DirectoryListing::Lookup lookup;
    if (directory_ != nullptr) lookup = directory_->name_file(name, upper, area_.number, r);
    if (named_.contents != nullptr && lookup.first_named) {
      named_.contents->add(lookup.size, name, area_.number, r);
    }
    // Names the directory does not hold are few; only they need a table here.
    if (!lookup.there) {
      const auto [first, added] = not_in_directory_.try_emplace(std::move(upper), r);
      if (!added) lookup.named_before = first->second;
    }
    if (lookup.named_before != 0) {
      report_.problem(
          area_.number, hdr_.path,
          label() + ": listed before, in record " + std::to_string(lookup.named_before));
    }
    if (directory_ != nullptr && !lookup.there &&
        (record.flags() & (FILE_MISSING | FILE_NOT_AVAILABLE)) == 0) {
      std::optional<Repair> mark;
      if (rewritable_) {
        mark = Repair{.kind = RepairKind::mark_missing,
                      .record = RecordNumber{static_cast<uint32_t>(r)},
                      .file_name = name};
      }
      report_.problem(area_.number, directory_->dos_path() + name,
                      record_text(r).append(": not in the area's directory"), mark);
    }
  }

 private:
  // The description runs from its offset up to and including a zero byte,
  // which the program looks for in 32000 bytes.
  template <typename Label>
  void check_description(const Label& label, uint32_t offset) {
    const size_t size = txt_.bytes.size();
    if (offset >= size) {
      report_.problem(area_.number, txt_.path,
                      label() + ": the description starts at " + std::to_string(offset) +
                          ", the file has " + std::to_string(size) + " bytes");
      return;
    }
    const size_t span = std::min(size - offset, DESCRIPTION_BUFFER_SIZE);
    if (std::memchr(txt_.bytes.data() + offset, 0, span) != nullptr) return;
    report_.problem(area_.number, txt_.path,
                    label() + ": no zero byte ends the description at " + std::to_string(offset) +
                        (span == DESCRIPTION_BUFFER_SIZE ? " within 32000 bytes"
                                                         : " before the end of the file"));
  }

  const DatabaseFile& hdr_;
  const DatabaseFile& txt_;
  const CheckedArea& area_;
  DirectoryListing* directory_;
  NamedFiles named_;
  bool rewritable_;
  CheckReport& report_;
  // Upper-cased name -> the first record naming it, for names the area's
  // directory does not hold (or all names, when it could not be listed).
  std::unordered_map<std::string, uint64_t> not_in_directory_;
};

}  // namespace

AreaDatabaseCheck::AreaDatabaseCheck(FileSystem& files, std::string file_base_path)
    : files_(files), file_base_path_(std::move(file_base_path)) {}

void AreaDatabaseCheck::read_records(const std::vector<const CheckedArea*>& areas) {
  if (held_.size() < areas.size()) held_.resize(areas.size());
  held_count_ = areas.size();
  for (size_t i = 0; i < areas.size(); ++i) {
    HeldRecords& held = held_[i];
    held.area = areas[i];
    const AreaNumber area{areas[i]->number};
    const std::string hdr = database_file_name(file_base_path_, DatabaseKind::hdr, area);
    const std::string idx = database_file_name(file_base_path_, DatabaseKind::idx, area);
    const PairRead read = read_record_pair(
        files_, {hdr, HDR_RECORD_SIZE, max_bytes_of(DatabaseKind::hdr), held.hdr_bytes},
        {idx, IDX_RECORD_SIZE, max_bytes_of(DatabaseKind::idx), held.idx_bytes});
    held.hdr = read.first;
    held.idx = read.second;
  }
}

void AreaDatabaseCheck::check(size_t index, DirectoryListing* directory, NamedFiles named,
                              CheckReport& report) {
  const HeldRecords& held = held_.at(index);
  const CheckedArea& area = *held.area;
  const AreaNumber number{area.number};
  const DatabaseFile hdr(database_file_name(file_base_path_, DatabaseKind::hdr, number),
                         DatabaseKind::hdr, held.hdr, held.hdr_bytes);
  const DatabaseFile idx(database_file_name(file_base_path_, DatabaseKind::idx, number),
                         DatabaseKind::idx, held.idx, held.idx_bytes);
  std::string txt_path = database_file_name(file_base_path_, DatabaseKind::txt, number);
  const DosResult<bool> txt_read =
      read_whole_file(files_, txt_path, txt_bytes_, max_bytes_of(DatabaseKind::txt));
  const DatabaseFile txt(std::move(txt_path), DatabaseKind::txt, txt_read, txt_bytes_);
  if (hdr.missing() && idx.missing() && txt.missing()) return;
  for (const DatabaseFile* file : {&hdr, &idx, &txt}) {
    if (file->missing()) {
      report.problem(area.number, file->path, "missing; the area's other database files are there");
    }
  }
  check_file(hdr, HDR_RECORD_SIZE, area.number, report);
  check_file(idx, IDX_RECORD_SIZE, area.number, report);
  check_file(txt, 1, area.number, report);
  if (!hdr.read()) return;
  const uint64_t hdr_records = hdr.bytes.size() / HDR_RECORD_SIZE;
  const uint64_t idx_records = idx.bytes.size() / IDX_RECORD_SIZE;
  // Only a shorter IDX of whole records beside a whole HDR is made whole:
  // which records a longer one or a cut one lacks cannot be told.
  const bool whole =
      idx.bytes.size() % IDX_RECORD_SIZE == 0 && hdr.bytes.size() % HDR_RECORD_SIZE == 0;
  const bool rewritable = idx.read() && whole && idx_records <= hdr_records;
  if (idx.read() && idx_records != hdr_records) {
    std::optional<Repair> fill;
    if (rewritable) {
      fill = Repair{.kind = RepairKind::fill_idx, .empty_records = hdr_records - idx_records};
    }
    Finding& unequal = report.problem(
        area.number, idx.path,
        records_text(idx_records).append(", the HDR file has ").append(records_text(hdr_records)),
        fill);
    // Uploads meanwhile change both counts and leave their difference.
    unequal.claim = "IDX records - HDR records: " +
                    std::to_string(static_cast<int64_t>(idx_records) - static_cast<int64_t>(hdr_records));
  }
  RecordCheck records(hdr, txt, area, directory, named, rewritable, report);
  HdrRecord record;
  for (uint64_t r = 1; r <= hdr_records; ++r) {
    const auto start = hdr.bytes.begin() + static_cast<std::ptrdiff_t>((r - 1) * HDR_RECORD_SIZE);
    std::copy(start, start + HDR_RECORD_SIZE, record.bytes.begin());
    records.check(r, record);
  }
  report.records_checked += hdr_records;
}

}  // namespace qx::tovask
