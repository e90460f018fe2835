/*
 * Reads an area's two files whole into memory and presents the bytes as numbered record pairs. A
 * view counts a snapshot's whole records once, when it is made, and its other methods rely on
 * those counts. It keeps references to the snapshot and the edits, so both must outlive it, and a
 * snapshot read or swapped anew needs a new view.
 */
#include "tovask/moves/pack_snapshot.h"

#include <algorithm>

#include "platform/files/run_time_error.h"

namespace qx::tovask {
namespace {

const uint8_t NO_IDX_RECORD[IDX_RECORD_SIZE] = {};

}  // namespace

void read_seen_file(DosFile& file, SeenFile& into) {
  DosResult<FileLook> look = file.look();
  check(look.code, "read", file.dos_path());
  into.look = look.value;
  into.bytes.resize(static_cast<size_t>(into.look.size));
  check(file.seek(0), "seek", file.dos_path());
  const DosResult<size_t> got = file.block_read(into.bytes);
  check(got.code, "read", file.dos_path());
  // Cut short meanwhile: what there is, and the next look sees the change.
  into.bytes.resize(got.value);
}

SeenFile read_seen_file(DosFile& file) {
  SeenFile seen;
  read_seen_file(file, seen);
  return seen;
}

// Counts round down to whole records: 5 HDR and 4 IDX records give 4 pairs, or 5 with fill_idx.
PackView::PackView(const AreaSnapshot& seen, const PackEdits& edits)
    : seen_(seen),
      edits_(edits),
      hdr_records_(seen.hdr.bytes.size() / HDR_RECORD_SIZE),
      idx_records_(seen.idx.bytes.size() / IDX_RECORD_SIZE),
      pairs_(edits.fill_idx ? hdr_records_ : std::min(hdr_records_, idx_records_)) {}

bool PackView::kept(uint64_t pair) const {
  return !edits_.drop_deleted || (HdrRecord::flags_at(hdr_record(pair).data()) & FILE_DELETED) == 0;
}

// Not range-checked: the caller keeps `record` below hdr_records().
std::span<const uint8_t> PackView::hdr_record(uint64_t record) const {
  return std::span(seen_.hdr.bytes).subspan(static_cast<size_t>(record * HDR_RECORD_SIZE),
                                            HDR_RECORD_SIZE);
}

std::span<const uint8_t> PackView::idx_record(uint64_t pair) const {
  // Part of a record at the file's end counts as past it and reads as zeros.
  if (pair >= idx_records_) return NO_IDX_RECORD;
  return std::span(seen_.idx.bytes).subspan(static_cast<size_t>(pair * IDX_RECORD_SIZE),
                                            IDX_RECORD_SIZE);
}

void PackView::working_hdr(uint64_t pair, std::span<uint8_t> record) const {
  std::ranges::copy(hdr_record(pair), record.begin());
}

std::span<const uint8_t> PackView::hdr_tail() const {
  // A whole HDR record without a pair is left out, so the bytes behind it must be too.
  if (pairs_ != hdr_records_) return {};
  return std::span(seen_.hdr.bytes).subspan(static_cast<size_t>(hdr_records_ * HDR_RECORD_SIZE));
}

std::span<const uint8_t> PackView::idx_tail() const {
  // Past the HDR file's end an IDX file is not read; a short one made whole
  // is made of whole records.
  if (pairs_ != idx_records_) return {};
  return std::span(seen_.idx.bytes).subspan(static_cast<size_t>(idx_records_ * IDX_RECORD_SIZE));
}

Renumbering PackView::renumbering() const {
  Renumbering renumbering;
  for (uint64_t pair = 0; pair < pairs_; ++pair) {
    // Pairs count from 0, record numbers from 1.
    if (!kept(pair)) renumbering.drop(RecordNumber{static_cast<uint32_t>(pair + 1)});
  }
  return renumbering;
}

uint64_t PackView::kept_count() const { return pairs_ - renumbering().dropped_count(); }

}  // namespace qx::tovask
