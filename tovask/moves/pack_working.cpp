/*
 * Builds an area's packed HDR and IDX files under working names and keeps them in step with the
 * old files as later snapshots differ. After create, each bring_up_to_date patches changed records
 * in place and hands over to rewrite_from at the first pair that shifts the rest. Writes only set
 * unflushed_, and publish does not flush, so flush has to come before it. The handles stay open
 * across publish, so patch_record and insert_records then work on the published files.
 */
#include "tovask/moves/pack_working.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "common/bbs_file_names.h"
#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

// Kept pairs gathered in memory before both files are written.
constexpr size_t CHUNK_RECORDS = 512;

// A write can report no error and still take fewer bytes than given, as on a full disk. That is
// raised as a disk write error, so no caller goes on after part of a record.
void write_all(DosFile& file, std::span<const uint8_t> bytes) {
  const DosResult<size_t> written = file.block_write(bytes);
  check(written.code, "write", file.dos_path());
  if (written.value != bytes.size()) {
    throw RunTimeError{DOS_DISK_WRITE_ERROR, "write " + file.dos_path()};
  }
}

// Spans of different length are unequal too, so a tail that only grew counts as changed.
bool same_bytes(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  return std::ranges::equal(a, b);
}

}  // namespace

WorkingPair::WorkingPair(BbsFiles& bbs, AreaNumber area)
    : bbs_(bbs),
      hdr_name_(pack_work_file_name(bbs.db.file_base_path, DatabaseKind::hdr, area)),
      idx_name_(pack_work_file_name(bbs.db.file_base_path, DatabaseKind::idx, area)) {}

void WorkingPair::create() {
  for (const DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::idx}) {
    const std::string& name = kind == DatabaseKind::hdr ? hdr_name_ : idx_name_;
    DosResult<DosFile> created =
        bbs_.files().create(name, kind == DatabaseKind::hdr ? HDR_RECORD_SIZE : IDX_RECORD_SIZE);
    check(created.code, "create", name);
    file_of(kind) = std::move(created.value);
    // Nobody else knows the name yet: no wait.
    check(file_of(kind).lock_range(0, 0, std::chrono::milliseconds(0)), "lock", name);
  }
}

// The seek counts in records of the file's own record size, while bytes may hold several records,
// as insert_records passes them.
void WorkingPair::write_at(DosFile& file, uint64_t record, std::span<const uint8_t> bytes) {
  check(file.seek(record), "seek", file.dos_path());
  write_all(file, bytes);
  unflushed_ = true;
}

bool WorkingPair::bring_up_to_date(const PackView& before, const PackView& now,
                                   PackWatcher* watcher) {
  const uint64_t common = std::min(before.pairs(), now.pairs());
  bool changed = false;
  // Falls behind pair by one for each dropped pair: with pair 0 kept, 1 dropped and 2 kept, pair 2
  // lies at position 1.
  uint64_t position = 0;  // of the pair in the working files
  uint64_t pair = 0;
  HdrRecord record;
  for (; pair < common; ++pair) {
    const bool kept = now.kept(pair);
    // From a pair that is newly dropped or newly kept, every later position shifts, so patching in
    // place ends here.
    if (kept != before.kept(pair)) break;
    if (!kept) continue;
    if (!same_bytes(before.hdr_record(pair), now.hdr_record(pair))) {
      now.working_hdr(pair, record.bytes);
      write_at(hdr_, position, record.bytes);
      changed = true;
    }
    // The two records are compared separately, so a change in one file leaves the other unwritten.
    if (!same_bytes(before.idx_record(pair), now.idx_record(pair))) {
      write_at(idx_, position, now.idx_record(pair));
      changed = true;
    }
    ++position;
  }
  const bool tails_differ = !same_bytes(before.hdr_tail(), now.hdr_tail()) ||
                            !same_bytes(before.idx_tail(), now.idx_tail());
  // With 10 pairs before and 12 now, the loop ends at pair 10 and the last two are appended. With
  // equal counts and only a tail changed, no pair is left and rewrite_from replaces just the
  // tails.
  if (pair < now.pairs() || pair < before.pairs() || tails_differ) {
    rewrite_from(now, pair, position, watcher);
    changed = true;
  }
  return changed;
}

void WorkingPair::rewrite_from(const PackView& now, uint64_t pair, uint64_t position,
                               PackWatcher* watcher) {
  // Cuts off the later pairs and the old tail, and leaves both files standing at position, where
  // the writes below carry on without another seek.
  for (DosFile* file : {&hdr_, &idx_}) {
    check(file->seek(position), "seek", file->dos_path());
    check(file->truncate(), "write", file->dos_path());
  }
  std::vector<uint8_t> hdr_out, idx_out;
  hdr_out.reserve(CHUNK_RECORDS * HDR_RECORD_SIZE);
  idx_out.reserve(CHUNK_RECORDS * IDX_RECORD_SIZE);
  const auto write_out = [&] {
    write_all(hdr_, hdr_out);
    write_all(idx_, idx_out);
    hdr_out.clear();
    idx_out.clear();
  };
  HdrRecord record;
  PercentSteps figures;
  const uint64_t total = now.pairs();
  for (; pair < total; ++pair) {
    if (!now.kept(pair)) continue;
    now.working_hdr(pair, record.bytes);
    hdr_out.insert(hdr_out.end(), record.bytes.begin(), record.bytes.end());
    const std::span<const uint8_t> idx = now.idx_record(pair);
    idx_out.insert(idx_out.end(), idx.begin(), idx.end());
    // Measured over all pairs of the snapshot, dropped ones included: pair 49 of 200 shows as 50
    // of 200, however few were kept.
    if (watcher != nullptr && figures.new_figure(pair + 1, total)) {
      watcher->percent(percent_text(pair + 1, total));
    }
    // Each kept pair adds one record to both buffers, so the HDR size alone tells when both are
    // full.
    if (hdr_out.size() == CHUNK_RECORDS * HDR_RECORD_SIZE) write_out();
  }
  hdr_out.insert(hdr_out.end(), now.hdr_tail().begin(), now.hdr_tail().end());
  idx_out.insert(idx_out.end(), now.idx_tail().begin(), now.idx_tail().end());
  write_out();
  unflushed_ = true;
}

void WorkingPair::flush() {
  if (!unflushed_) return;
  check(hdr_.flush(), "flush", hdr_name_);
  check(idx_.flush(), "flush", idx_name_);
  // Cleared only after both flushes succeed, so a failed one is tried again by the next call.
  unflushed_ = false;
}

void WorkingPair::remove() {
  close();
  // The IDX file first: a packing journal never leaves an HDR working file
  // published beside an IDX file that was not.
  for (const std::string* name : {&idx_name_, &hdr_name_}) {
    check(bbs_.files().remove(*name), "erase", *name);
  }
}

// HDR goes first, the reverse of remove. A stop between the two renames leaves only the IDX
// working file, which recovery publishes if the journal says "publishing".
void WorkingPair::publish(const std::string& hdr_name, const std::string& idx_name) {
  check(bbs_.files().replace_unflushed(hdr_name_, hdr_name), "replace", hdr_name);
  check(bbs_.files().replace_unflushed(idx_name_, idx_name), "replace", idx_name);
}

void WorkingPair::close() {
  for (DosFile* file : {&hdr_, &idx_}) {
    if (file->is_open()) close_checked(*file);
  }
}

// Reads the whole record, lays the new bytes over it and writes it back. The offset plus the
// length of bytes must stay within one record.
void WorkingPair::patch_record(DatabaseKind kind, uint64_t record, size_t offset,
                               std::span<const uint8_t> bytes) {
  DosFile& file = file_of(kind);
  std::vector<uint8_t> whole(file.record_size());
  check(file.seek(record), "seek", file.dos_path());
  const DosResult<size_t> got = file.block_read(whole);
  check(got.code, "read", file.dos_path());
  if (got.value != whole.size()) throw RunTimeError{DOS_READ_PAST_END, "read " + file.dos_path()};
  std::ranges::copy(bytes, whole.begin() + static_cast<std::ptrdiff_t>(offset));
  write_at(file, record, whole);
}

void WorkingPair::insert_records(DatabaseKind kind, uint64_t at, std::span<const uint8_t> records) {
  if (records.empty()) return;
  DosFile& file = file_of(kind);
  const DosResult<uint64_t> records_now = file.size_in_records();
  check(records_now.code, "size", file.dos_path());
  std::vector<uint8_t> moved(records.begin(), records.end());
  // Nothing is moved when at is the end of the file: the records are simply appended.
  if (records_now.value > at) {
    const size_t behind = static_cast<size_t>((records_now.value - at) * file.record_size());
    moved.resize(records.size() + behind);
    check(file.seek(at), "seek", file.dos_path());
    const DosResult<size_t> got = file.block_read(std::span(moved).subspan(records.size()));
    check(got.code, "read", file.dos_path());
    // Rounds down to whole records: with 10-byte records, 25 bytes read keep 20.
    moved.resize(records.size() + got.value / file.record_size() * file.record_size());
  }
  // One write covers the new records and the moved ones: 2 records put in at 3 of a 5-record file
  // write records 3 to 6.
  write_at(file, at, moved);
}

}  // namespace qx::tovask
