#include "tovask/moves/pack_late_writes.h"

#include <algorithm>
#include <vector>

#include "platform/files/run_time_error.h"

namespace qx::tovask {
namespace {

// One record of the old file against the published snapshot: the bytes from
// the first that differs to the last that does, carried into the kept
// record's place.
void carry_changed_record(std::span<const uint8_t> was, std::span<const uint8_t> is,
                          bool carried_over, DatabaseKind kind, uint64_t position,
                          WorkingPair& files, LateWrites& late) {
  const auto first = std::ranges::mismatch(was, is);
  if (first.in1 == was.end()) return;
  if (!carried_over) {
    late.not_carried += 1;
    return;
  }
  size_t last = was.size();
  while (was[last - 1] == is[last - 1]) --last;
  const size_t from = static_cast<size_t>(first.in1 - was.begin());
  files.patch_record(kind, position, from, is.subspan(from, last - from));
  late.carried += 1;
}

// The whole records the file holds behind its first `from`.
std::vector<uint8_t> records_behind(DosFile& file, uint64_t from) {
  const DosResult<uint64_t> records = file.size_in_records();
  check(records.code, "size", file.dos_path());
  std::vector<uint8_t> bytes;
  if (records.value <= from) return bytes;
  bytes.resize(static_cast<size_t>((records.value - from) * file.record_size()));
  check(file.seek(from), "seek", file.dos_path());
  const DosResult<size_t> got = file.block_read(bytes);
  check(got.code, "read", file.dos_path());
  bytes.resize(got.value / file.record_size() * file.record_size());
  return bytes;
}

bool tail_changed(const SeenFile& was, const SeenFile& is, size_t record_size) {
  const size_t whole = is.bytes.size() / record_size * record_size;
  if (whole == is.bytes.size()) return false;
  const std::span<const uint8_t> tail = std::span(is.bytes).subspan(whole);
  return was.bytes.size() < is.bytes.size() ||
         !std::ranges::equal(tail, std::span(was.bytes).subspan(whole, tail.size()));
}

}  // namespace

LateWrites carry_late_writes(const PackView& published, const PackEdits& edits, DosFile& old_hdr,
                             DosFile& old_idx, AreaSnapshot& room, WorkingPair& published_files) {
  LateWrites late;
  // Uploads first, and at once: the BBS goes on appending to the new files.
  // Those that reached the old files came earlier, so they go in right behind
  // the published records, and whatever the BBS appended to the new files
  // meanwhile behind them: each file keeps its uploads in the order they came,
  // and an HDR record stays beside its IDX record.
  const uint64_t kept = published.kept_count();
  const std::vector<uint8_t> hdr_appended = records_behind(old_hdr, published.hdr_records());
  // Past the end of a short IDX file made whole, its records belong to pairs
  // already published, which the comparison below carries.
  const std::vector<uint8_t> idx_appended =
      records_behind(old_idx, std::max(published.idx_records(), published.pairs()));
  published_files.insert_records(DatabaseKind::hdr, kept, hdr_appended);
  published_files.insert_records(DatabaseKind::idx, kept, idx_appended);
  late.carried += hdr_appended.size() / HDR_RECORD_SIZE + idx_appended.size() / IDX_RECORD_SIZE;

  // Read whatever the times say: a write in the tick of the last one shows
  // in the bytes only.
  const AreaSnapshot& seen = published.seen();
  read_seen_file(old_hdr, room.hdr);
  read_seen_file(old_idx, room.idx);
  const AreaSnapshot& fresh = room;
  const PackView now(fresh, edits);
  uint64_t position = 0;
  for (uint64_t pair = 0; pair < published.pairs(); ++pair) {
    const bool kept_pair = published.kept(pair);
    // A record keeps its place in the new files only while its deleted mark
    // holds.
    const bool same_fate = pair < now.hdr_records() && kept_pair == now.kept(pair);
    if (pair < now.hdr_records()) {
      carry_changed_record(published.hdr_record(pair), now.hdr_record(pair),
                           kept_pair && same_fate, DatabaseKind::hdr, position, published_files,
                           late);
    } else {
      late.not_carried += 1;  // the file was cut short
    }
    if (pair < now.idx_records()) {
      carry_changed_record(published.idx_record(pair), now.idx_record(pair),
                           kept_pair && same_fate, DatabaseKind::idx, position, published_files,
                           late);
    } else if (pair < published.idx_records()) {
      late.not_carried += 1;
    }
    if (kept_pair) ++position;
  }
  // IDX records past the HDR file's end were not published: one that changed
  // has no place.
  for (uint64_t record = published.pairs();
       record < std::min(published.idx_records(), now.idx_records()); ++record) {
    if (!std::ranges::equal(published.idx_record(record), now.idx_record(record))) {
      late.not_carried += 1;
    }
  }
  if (tail_changed(seen.hdr, fresh.hdr, HDR_RECORD_SIZE)) late.not_carried += 1;
  if (tail_changed(seen.idx, fresh.idx, IDX_RECORD_SIZE)) late.not_carried += 1;
  return late;
}

}  // namespace qx::tovask
