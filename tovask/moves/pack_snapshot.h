// An area's HDR and IDX files as a pack last read them, whole, with what the
// pack noted of each file just before: the pack's working files are made from
// this, and a later look that finds the files changed reads them again and
// compares (pack_working.h, pack_late_writes.h).
//
// The BBS writes beside the pack without a lock, so what is read is what the
// files held at one moment or other. An upload appends an HDR record, then its
// IDX record: for a moment the HDR file is a record ahead, and a write under
// way may show as part of a record at an end. The snapshot keeps every byte;
// the pairs are the records that both files hold whole.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "platform/files/file_system.h"
#include "tovask/moves/pack.h"

namespace qx::tovask {

// One of the files.
struct SeenFile {
  std::vector<uint8_t> bytes;
  FileLook look;      // just before the read
};

// The whole file from its start, as far as the look before it gave its size;
// whatever came later shows at the next look. Into `into`, whose room is
// used again (a large area is read again and again beside a busy BBS). A
// failure is a run-time stop.
void read_seen_file(DosFile& file, SeenFile& into);
SeenFile read_seen_file(DosFile& file);

struct AreaSnapshot {
  SeenFile hdr;
  SeenFile idx;
};

// The snapshot as the pack reads it: record pairs, the ones it keeps, and the
// bytes behind them.
class PackView {
 public:
  PackView(const AreaSnapshot& seen, const PackEdits& edits);

  const AreaSnapshot& seen() const { return seen_; }
  uint64_t hdr_records() const { return hdr_records_; }
  uint64_t idx_records() const { return idx_records_; }
  // The pairs the working files hold: the HDR records that have an IDX record
  // beside them (or all of them, when a short IDX file is made whole).
  uint64_t pairs() const { return pairs_; }
  // 0-based.
  bool kept(uint64_t pair) const;
  std::span<const uint8_t> hdr_record(uint64_t record) const;
  // The IDX record of a pair; 41 zero bytes past the file's end.
  std::span<const uint8_t> idx_record(uint64_t pair) const;
  // The HDR record as the working file holds it (the repairs applied).
  void working_hdr(uint64_t pair, std::span<uint8_t> record) const;
  // The bytes behind the pairs that the working files carry: a part of a
  // record at the end of a file, once every whole record is in a pair.
  std::span<const uint8_t> hdr_tail() const;
  std::span<const uint8_t> idx_tail() const;
  // The dropped pairs, by record number.
  Renumbering renumbering() const;
  uint64_t kept_count() const;

 private:
  const AreaSnapshot& seen_;
  const PackEdits& edits_;
  uint64_t hdr_records_;
  uint64_t idx_records_;
  uint64_t pairs_;
};

}  // namespace qx::tovask
