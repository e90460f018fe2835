#include "tovask/jobs/fix_repairs.h"

#include <chrono>
#include <optional>
#include <span>

#include "common/hdr_record.h"
#include "common/idx_record.h"
#include "platform/files/run_time_error.h"
#include "tovask/check/check_reading.h"
#include "tovask/moves/pack.h"
#include "tovask/moves/recovery.h"

namespace qx::tovask {
namespace {

// A node that holds a record (a DOS program in an emulator that maps its
// record locks onto ours) is done with it within this; else try again later.
constexpr std::chrono::milliseconds RECORD_WAIT{500};

std::string error_at(DosCode code, std::string_view step, const std::string& path) {
  return "error " + std::to_string(code) + " at " + std::string(step) + " " + path;
}

RepairResult failed(size_t line, std::string why) {
  return {line, RepairOutcome::failed, std::move(why)};
}

// Whether the directory holds the file now, as the check's listing tells:
// hidden and system files count, subdirectories do not.
DosResult<bool> file_is_there(FileSystem& files, const std::string& path) {
  const DosResult<std::vector<DirEntry>> found = files.find(path, ATTR_HIDDEN | ATTR_SYSTEM);
  if (found.code == DOS_NO_MORE_FILES || found.code == DOS_FILE_NOT_FOUND) return {DOS_OK, false};
  return {found.code, found.ok() && !found.value.empty()};
}

// The record marked M in the open HDR file, if it still names the file the
// check missed, unflagged, and the file is still not there.
RepairResult mark_locked(FileSystem& files, DosFile& hdr, uint64_t at, size_t line,
                         const Finding& finding) {
  const Repair& repair = *finding.repair;
  const std::string& path = hdr.dos_path();
  HdrRecord record;
  if (const DosCode code = hdr.seek(at); code != DOS_OK) return failed(line, error_at(code, "seek", path));
  const DosResult<size_t> read = hdr.block_read(record.bytes);
  if (!read.ok()) return failed(line, error_at(read.code, "read", path));
  const bool same = read.value == HDR_RECORD_SIZE && record.file_name() == repair.file_name &&
                    (record.flags() & (FILE_DELETED | FILE_MISSING | FILE_NOT_AVAILABLE)) == 0;
  if (!same) return {line, RepairOutcome::gone, {}};
  const DosResult<bool> there = file_is_there(files, finding.file);
  if (!there.ok()) return failed(line, error_at(there.code, "find", finding.file));
  if (there.value) return {line, RepairOutcome::gone, {}};
  const uint8_t flags = record.flags() | FILE_MISSING;
  if (const DosCode code = hdr.seek(at + FLAGS_AT); code != DOS_OK) {
    return failed(line, error_at(code, "seek", path));
  }
  const DosResult<size_t> written = hdr.block_write(std::span(&flags, 1));
  if (!written.ok() || written.value != 1) {
    return failed(line, error_at(written.ok() ? DOS_DISK_WRITE_ERROR : written.code, "write", path));
  }
  return {line, RepairOutcome::made, {}};
}

RepairResult mark_again(FileSystem& files, DosFile& hdr, size_t line, const Finding& finding) {
  const RecordNumber number = finding.repair->record;
  const uint64_t at = (value_of(number) - 1) * HDR_RECORD_SIZE;
  const DosCode locked = hdr.lock_range(at, HDR_RECORD_SIZE, RECORD_WAIT);
  if (locked == DOS_LOCK_VIOLATION) {
    return failed(line, "record " + std::to_string(value_of(number)) + " is held by the BBS: try again later");
  }
  if (locked != DOS_OK) return failed(line, error_at(locked, "lock", hdr.dos_path()));
  const RepairResult result = mark_locked(files, hdr, at, line, finding);
  // Let go of at the close at the latest.
  (void)hdr.unlock_range(at, HDR_RECORD_SIZE);
  return result;
}

void mark_records(BbsFiles& bbs, const FixPlan& plan, AreaNumber area,
                  const std::vector<size_t>& lines, std::vector<RepairResult>& results) {
  if (lines.empty()) return;
  const std::string path = bbs.db.name_of(DatabaseKind::hdr, area);
  DosResult<DosFile> hdr = bbs.files().open(path, 1);
  if (!hdr.ok()) {
    for (size_t line : lines) results.push_back(failed(line, error_at(hdr.code, "open", path)));
    return;
  }
  const size_t first = results.size();
  for (size_t line : lines) results.push_back(mark_again(bbs.files(), hdr.value, line, *plan.lines[line].finding));
  // Made only once on disk.
  DosCode code = hdr.value.flush();
  std::string_view step = "flush";
  if (code == DOS_OK) {
    code = hdr.value.close();
    step = "close";
  }
  if (code == DOS_OK) return;
  for (size_t i = first; i < results.size(); ++i) {
    if (results[i].outcome == RepairOutcome::made) results[i] = failed(results[i].line, error_at(code, step, path));
  }
}

// How many whole records the IDX file lacks beside the HDR file now; nullopt
// when they are not both whole or the IDX file is longer.
DosResult<std::optional<uint64_t>> idx_shortfall(BbsFiles& bbs, AreaNumber area) {
  const std::string hdr_path = bbs.db.name_of(DatabaseKind::hdr, area);
  const std::string idx_path = bbs.db.name_of(DatabaseKind::idx, area);
  std::vector<uint8_t> hdr_bytes, idx_bytes;
  const PairRead read = read_record_pair(bbs.files(), {hdr_path, HDR_RECORD_SIZE, UINT64_MAX, hdr_bytes},
                                         {idx_path, IDX_RECORD_SIZE, UINT64_MAX, idx_bytes});
  if (!read.first.ok()) return {read.first.code, std::nullopt};
  if (!read.second.ok()) return {read.second.code, std::nullopt};
  const uint64_t hdr_records = hdr_bytes.size() / HDR_RECORD_SIZE;
  const uint64_t idx_records = idx_bytes.size() / IDX_RECORD_SIZE;
  if (hdr_bytes.size() % HDR_RECORD_SIZE != 0 || idx_bytes.size() % IDX_RECORD_SIZE != 0 ||
      idx_records > hdr_records) {
    return {DOS_OK, std::nullopt};
  }
  return {DOS_OK, hdr_records - idx_records};
}

RepairResult fill_again(BbsFiles& bbs, AreaNumber area, size_t line, const Finding& finding) {
  const DosResult<std::optional<uint64_t>> lacking = idx_shortfall(bbs, area);
  if (!lacking.ok()) {
    return failed(line, error_at(lacking.code, "read", bbs.db.name_of(DatabaseKind::idx, area)));
  }
  if (lacking.value != finding.repair->empty_records) return {line, RepairOutcome::gone, {}};
  PackWatcher quiet;
  try {
    const PackResult rewritten =
        pack_database(bbs, area, quiet, {.drop_deleted = false, .fill_idx = true});
    if (rewritten.busy) return failed(line, busy_area_text(area));
  } catch (const RunTimeError& stop) {
    // The rewrite's journal is finished at once: the working files go, or
    // the rewrite that was publishing is published.
    const JobRecovery recovery = finish_interrupted_job(bbs);
    std::string why = run_time_error_line(stop);
    if (recovery.outcome != JobRecovery::none) why += "; " + recovery.line;
    return failed(line, std::move(why));
  }
  return {line, RepairOutcome::made, {}};
}

}  // namespace

std::vector<RepairResult> repair_area(BbsFiles& bbs, const FixPlan& plan, AreaNumber area,
                                      const AreaRepairs& repairs) {
  std::vector<RepairResult> results;
  mark_records(bbs, plan, area, repairs.marks, results);
  if (repairs.fill) results.push_back(fill_again(bbs, area, *repairs.fill, *plan.lines[*repairs.fill].finding));
  return results;
}

}  // namespace qx::tovask
