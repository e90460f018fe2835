#include "tovask/moves/pack_late_writes.h"

#include <algorithm>

#include "platform/files/run_time_error.h"

namespace qx::tovask {
namespace {

bool unchanged_since(DosFile& file, const SeenFile& seen) {
  const DosResult<FileLook> now = file.look();
  check(now.code, "read", file.dos_path());
  return now.value == seen.look && seen.settled();
}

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

// The whole records behind `from`, and whether a part of one is left behind
// them that the published file does not end with.
std::span<const uint8_t> records_behind(const SeenFile& file, uint64_t from, size_t record_size) {
  const size_t start = static_cast<size_t>(from * record_size);
  const size_t whole = file.bytes.size() / record_size * record_size;
  if (start >= whole) return {};
  return std::span(file.bytes).subspan(start, whole - start);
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
                             DosFile& old_idx, WorkingPair& published_files) {
  LateWrites late;
  const AreaSnapshot& seen = published.seen();
  if (unchanged_since(old_hdr, seen.hdr) && unchanged_since(old_idx, seen.idx)) return late;
  const AreaSnapshot fresh{read_seen_file(old_hdr), read_seen_file(old_idx)};
  const PackView now(fresh, edits);
  uint64_t position = 0;
  for (uint64_t pair = 0; pair < published.pairs(); ++pair) {
    const bool kept = published.kept(pair);
    // A record keeps its place in the new files only while its deleted mark
    // holds.
    const bool same_fate = pair < now.hdr_records() && kept == now.kept(pair);
    if (pair < now.hdr_records()) {
      carry_changed_record(published.hdr_record(pair), now.hdr_record(pair), kept && same_fate,
                           DatabaseKind::hdr, position, published_files, late);
    } else {
      late.not_carried += 1;  // the file was cut short
    }
    // Past the published IDX file's end (a short one made whole) an IDX
    // record that came since has its pair already.
    if (pair < now.idx_records()) {
      carry_changed_record(published.idx_record(pair), now.idx_record(pair), kept && same_fate,
                           DatabaseKind::idx, position, published_files, late);
    } else if (pair < published.idx_records()) {
      late.not_carried += 1;
    }
    if (kept) ++position;
  }
  // IDX records past the HDR file's end were not published: one that changed
  // has no place.
  for (uint64_t record = published.pairs();
       record < std::min(published.idx_records(), now.idx_records()); ++record) {
    const std::span<const uint8_t> was = published.idx_record(record);
    if (!std::ranges::equal(was, now.idx_record(record))) late.not_carried += 1;
  }
  const std::span<const uint8_t> new_hdr =
      records_behind(fresh.hdr, published.hdr_records(), HDR_RECORD_SIZE);
  const std::span<const uint8_t> new_idx = records_behind(
      fresh.idx, std::max(published.idx_records(), published.pairs()), IDX_RECORD_SIZE);
  if (!new_hdr.empty()) published_files.append_records(DatabaseKind::hdr, new_hdr);
  if (!new_idx.empty()) published_files.append_records(DatabaseKind::idx, new_idx);
  late.carried += new_hdr.size() / HDR_RECORD_SIZE + new_idx.size() / IDX_RECORD_SIZE;
  if (tail_changed(seen.hdr, fresh.hdr, HDR_RECORD_SIZE)) late.not_carried += 1;
  if (tail_changed(seen.idx, fresh.idx, IDX_RECORD_SIZE)) late.not_carried += 1;
  return late;
}

}  // namespace qx::tovask
