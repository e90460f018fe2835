#include "tovask/moves/move_records.h"

#include <algorithm>
#include <array>
#include <optional>
#include <span>
#include <vector>

#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"
#include "tovask/moves/database_update.h"

namespace qx::tovask {
namespace {

struct DatabaseFile {
  AreaNumber area;
  DatabaseKind kind;
};

uint32_t record_size_of(DatabaseKind kind) {
  return kind == DatabaseKind::hdr   ? HDR_RECORD_SIZE
         : kind == DatabaseKind::idx ? IDX_RECORD_SIZE
                                     : 1;
}

// The five files of a database step: the source's HDR and IDX, the target's three.
std::array<DatabaseFile, 5> step_files(const FileMove& move) {
  return {{{move.source_area, DatabaseKind::hdr},
           {move.source_area, DatabaseKind::idx},
           {move.target_area, DatabaseKind::txt},
           {move.target_area, DatabaseKind::hdr},
           {move.target_area, DatabaseKind::idx}}};
}

// Opens a file of the step; a file that cannot be opened is a run-time stop.
DosFile open_checked(BbsFiles& bbs, const DatabaseFile& file,
                     FileAccess access = FileAccess::read_write, uint32_t record_size = 0) {
  const std::string path = bbs.db.name_of(file.kind, file.area);
  DosResult<DosFile> opened =
      bbs.files().open(path, record_size == 0 ? record_size_of(file.kind) : record_size, access);
  check(opened.code, "open", path);
  return std::move(opened.value);
}

void flush_and_close(DosFile& file) {
  check(file.flush(), "flush", file.dos_path());
  close_checked(file);
}

// Undoing and finishing have no message of their own: a file that cannot be
// written, or that the BBS keeps locked, stops the run (or the start) with the
// journal left, and the next start tries again.
void must(const RecordResult& result) {
  if (result.done()) return;
  throw RunTimeError{result.code == DOS_OK ? DOS_FILE_NOT_FOUND : result.code,
                     "write " + result.path};
}

RecordNumber number_at(uint64_t position) {
  return RecordNumber{static_cast<uint32_t>(position + 1)};
}

bool is_the_moves(const HdrRecord& found, const FileMove& move) {
  return is_own_record(found, move.source_hdr);
}

// The source's IDX record as the journal holds it, zeroed by the step, or
// between the two (a zeroing that a full disk cut short).
bool is_the_moves_or_zeroed(const IdxRecord& found, const FileMove& move) {
  return std::ranges::equal(found.bytes, move.source_idx.bytes,
                            [](uint8_t now, uint8_t was) { return now == was || now == 0; });
}

// Record `position` (from 0) of the file into `record`; false past its end.
bool read_record_at(BbsFiles& bbs, const DatabaseFile& file, uint64_t position,
                    std::span<uint8_t> record) {
  DosFile open = open_checked(bbs, file, FileAccess::read_only);
  const DosResult<uint64_t> size = open.size_in_records();
  check(size.code, "size", open.dos_path());
  const bool there = position < size.value;
  if (there) {
    check(open.seek(position), "seek", open.dos_path());
    check(open.read_record(record), "read", open.dos_path());
  }
  close_checked(open);
  return there;
}

// The whole records of the target's HDR and IDX files past the batch's
// sizes: where the batch's own records are, among the BBS's uploads.
struct Tail {
  uint64_t from = 0;  // the position (from 0) of the first record held
  std::vector<HdrRecord> hdr;
  std::vector<IdxRecord> idx;
};

Tail read_tail(BbsFiles& bbs, const FileMove& move) {
  Tail tail;
  tail.from = std::min(move.target_hdr_records, move.target_idx_records);
  tail.hdr = hdr_records_from(bbs.db, move.target_area, tail.from);
  tail.idx = idx_records_from(bbs.db, move.target_area, tail.from);
  return tail;
}

// The position of the move's live record in the target's HDR file.
std::optional<uint64_t> live_record(const Tail& tail, const FileMove& move) {
  for (size_t k = tail.hdr.size(); k-- > 0;) {
    if ((tail.hdr[k].flags() & FILE_DELETED) == 0 && is_the_moves(tail.hdr[k], move)) {
      return tail.from + k;
    }
  }
  return std::nullopt;
}

RecordResult pair_with_idx(BbsFiles& bbs, const FileMove& move, const Tail& tail,
                           uint64_t position) {
  return pair_idx_with(bbs.db, move.target_area, tail.from, tail.idx, position, move.source_idx);
}

// Cuts the file to `keep` bytes when it is `size` bytes long at the moment,
// under a lock on its end; false when it is not (the BBS appended since).
bool cut_if_last(BbsFiles& bbs, const DatabaseFile& file, uint64_t keep, uint64_t size) {
  DosFile open = open_checked(bbs, file, FileAccess::read_write, 1);
  const DosCode locked = open.lock_range(keep, 0, RECORD_LOCK_WAIT);
  if (locked == DOS_LOCK_VIOLATION) return false;
  check(locked, "lock", open.dos_path());
  const DosResult<uint64_t> now = open.size_in_records();
  check(now.code, "size", open.dos_path());
  const bool last = now.value == size;
  if (last) {
    check(open.seek(keep), "seek", open.dos_path());
    check(open.truncate(), "cut", open.dos_path());
  }
  close_checked(open);
  return last;
}

// The move's description at `offset` of the target's TXT file goes with its
// HDR record while it is the file's last bytes.
void cut_description(BbsFiles& bbs, const FileMove& move, uint32_t offset) {
  must(read_description(bbs.db, move.source_area, move.source_hdr.description_offset()));
  const std::span<const uint8_t> own =
      std::span<const uint8_t>(bbs.db.description_buffer)
          .first(std::min<size_t>(bbs.db.description_length, bbs.db.description_buffer.size()));
  const DatabaseFile txt{move.target_area, DatabaseKind::txt};
  std::vector<uint8_t> found(own.size());
  DosFile open = open_checked(bbs, txt, FileAccess::read_only);
  const DosResult<uint64_t> size = open.size_in_records();
  check(size.code, "size", open.dos_path());
  const bool at_end = size.value == offset + uint64_t{own.size()};
  if (at_end) {
    check(open.seek(offset), "seek", open.dos_path());
    check(open.read_record(found), "read", open.dos_path());
  }
  close_checked(open);
  if (at_end && std::ranges::equal(found, own)) (void)cut_if_last(bbs, txt, offset, size.value);
}

enum class Cut { done, not_last, raced };

// The pair at `position` cut off while it is the last of both files: the IDX
// record first, so that a stop between leaves an HDR record whose IDX record
// the next look appends again, never an IDX record a node's pair lands beside.
Cut cut_pair(BbsFiles& bbs, const FileMove& move, const Tail& tail, uint64_t position) {
  const uint64_t records = position + 1;
  if (tail.from + tail.hdr.size() != records || tail.from + tail.idx.size() != records ||
      !cut_if_last(bbs, {move.target_area, DatabaseKind::idx}, position * IDX_RECORD_SIZE,
                   records * IDX_RECORD_SIZE)) {
    return Cut::not_last;
  }
  if (!cut_if_last(bbs, {move.target_area, DatabaseKind::hdr}, position * HDR_RECORD_SIZE,
                   records * HDR_RECORD_SIZE)) {
    return Cut::raced;
  }
  cut_description(bbs, move, tail.hdr[position - tail.from].description_offset());
  return Cut::done;
}

// The move's records in the target go: cut while they are the last ones,
// else marked deleted with their IDX record zeroed.
void undo_target(BbsFiles& bbs, const FileMove& move, Undo undo) {
  // A node's append between the two cuts is found at the next look.
  for (int look = 0; look < 3; ++look) {
    const Tail tail = read_tail(bbs, move);
    const std::optional<uint64_t> position = live_record(tail, move);
    if (!position) return;
    must(pair_with_idx(bbs, move, tail, *position));
    const Tail paired = read_tail(bbs, move);
    const Cut cut = undo == Undo::cut_when_last ? cut_pair(bbs, move, paired, *position)
                                                : Cut::not_last;
    if (cut == Cut::done) return;
    if (cut == Cut::raced) continue;
    const HdrRecord& record = paired.hdr[*position - paired.from];
    must(put_hdr_flags(bbs.db, move.target_area, number_at(*position),
                       record.flags() | FILE_DELETED));
    must(put_idx_record(bbs.db, move.target_area, number_at(*position), IdxRecord{}));
    return;
  }
  throw RunTimeError{DOS_LOCK_VIOLATION, "cut " + bbs.db.name_of(DatabaseKind::hdr, move.target_area)};
}

// The source's record of the move, when it is the journal's, with the
// deleted mark as the journal has it; its IDX record back when zeroed.
void restore_source(BbsFiles& bbs, const FileMove& move) {
  const uint64_t position = value_of(move.record) - 1u;
  HdrRecord hdr;
  if (read_record_at(bbs, {move.source_area, DatabaseKind::hdr}, position, hdr.bytes) &&
      is_the_moves(hdr, move)) {
    const uint8_t flags = (hdr.flags() & ~FILE_DELETED) | (move.source_hdr.flags() & FILE_DELETED);
    if (flags != hdr.flags()) must(put_hdr_flags(bbs.db, move.source_area, move.record, flags));
  }
  IdxRecord idx;
  if (read_record_at(bbs, {move.source_area, DatabaseKind::idx}, position, idx.bytes) &&
      !(idx == move.source_idx) && is_the_moves_or_zeroed(idx, move)) {
    must(put_idx_record(bbs.db, move.source_area, move.record, move.source_idx));
  }
}

}  // namespace

RecordResult capture_move_records(BbsFiles& bbs, std::span<FileMove> moves) {
  const FileMove& first = moves.front();
  for (const DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::idx}) {
    const std::string path = bbs.db.name_of(kind, first.source_area);
    // Opened for writing, as the database step will: a read-only file is found
    // before the file leaves.
    DosResult<DosFile> opened = bbs.files().open(path, record_size_of(kind));
    if (!opened.ok()) return RecordResult{RecordOutcome::not_opened, kind, opened.code, path};
    DosFile& open = opened.value;
    const DosResult<uint64_t> size = open.size_in_records();
    check(size.code, "size", path);
    for (FileMove& move : moves) {
      (kind == DatabaseKind::hdr ? move.source_hdr_records : move.source_idx_records) = size.value;
      check(open.seek(value_of(move.record) - 1u), "seek", path);
      const auto bytes = kind == DatabaseKind::hdr ? std::span<uint8_t>(move.source_hdr.bytes)
                                                   : std::span<uint8_t>(move.source_idx.bytes);
      check(open.read_record(bytes), "read", path);
    }
    close_checked(open);
  }
  const std::string txt_path = bbs.db.name_of(DatabaseKind::txt, first.target_area);
  DosResult<DosFile> txt = bbs.files().open(txt_path, 1);
  if (!txt.ok()) return RecordResult{RecordOutcome::not_opened, DatabaseKind::txt, txt.code, txt_path};
  const DosResult<uint64_t> txt_bytes = txt.value.size_in_records();
  check(txt_bytes.code, "size", txt_path);
  close_checked(txt.value);
  // The appended pair would not be a pair if the target's files are out of step.
  const RecordResult in_step = records_in_step(bbs.db, first.target_area);
  if (!in_step.done()) return in_step;
  for (FileMove& move : moves) {
    move.target_hdr_records = in_step.landed;
    move.target_idx_records = in_step.landed;
    move.target_txt_bytes = txt_bytes.value;
  }
  // A file goes only where its description can follow it; a later file of
  // the batch that finds the TXT file full by its turn is given back.
  if (const RecordResult read =
          read_description(bbs.db, first.source_area, first.source_hdr.description_offset());
      !read.done()) {
    return read;
  }
  if (!fits_below_offset_limit(txt_bytes.value, bbs.db.description_length)) {
    return RecordResult{RecordOutcome::full, DatabaseKind::txt, DOS_DISK_WRITE_ERROR, txt_path};
  }
  return {};
}

bool source_is_journals(BbsFiles& bbs, const FileMove& move) {
  const uint64_t position = value_of(move.record) - 1u;
  HdrRecord hdr;
  IdxRecord idx;
  return read_record_at(bbs, {move.source_area, DatabaseKind::hdr}, position, hdr.bytes) &&
         is_the_moves(hdr, move) &&
         read_record_at(bbs, {move.source_area, DatabaseKind::idx}, position, idx.bytes) &&
         is_the_moves_or_zeroed(idx, move);
}

void restore_move_records(BbsFiles& bbs, std::span<const FileMove> moves, Undo undo) {
  for (auto move = moves.rbegin(); move != moves.rend(); ++move) {
    undo_target(bbs, *move, undo);
    restore_source(bbs, *move);
  }
  flush_move_records(bbs, moves.front());
}

bool finish_move_records(BbsFiles& bbs, const FileMove& move) {
  const Tail tail = read_tail(bbs, move);
  const std::optional<uint64_t> position = live_record(tail, move);
  if (!position) return false;
  must(pair_with_idx(bbs, move, tail, *position));
  const uint64_t source_position = value_of(move.record) - 1u;
  HdrRecord hdr;
  if (read_record_at(bbs, {move.source_area, DatabaseKind::hdr}, source_position, hdr.bytes) &&
      is_the_moves(hdr, move) && (hdr.flags() & FILE_DELETED) == 0) {
    must(put_hdr_flags(bbs.db, move.source_area, move.record, hdr.flags() | FILE_DELETED));
  }
  IdxRecord idx;
  if (read_record_at(bbs, {move.source_area, DatabaseKind::idx}, source_position, idx.bytes) &&
      !(idx == IdxRecord{}) && is_the_moves_or_zeroed(idx, move)) {
    must(put_idx_record(bbs.db, move.source_area, move.record, IdxRecord{}));
  }
  return true;
}

uint64_t database_size(BbsFiles& bbs, DatabaseKind kind, AreaNumber area) {
  DosFile open = open_checked(bbs, {area, kind}, FileAccess::read_only);
  const DosResult<uint64_t> size = open.size_in_records();
  check(size.code, "size", open.dos_path());
  close_checked(open);
  return size.value;
}

void flush_move_records(BbsFiles& bbs, const FileMove& move) {
  for (const DatabaseFile& file : step_files(move)) {
    // A flush through any descriptor reaches the whole file: one made
    // read-only since the step still gets what the step wrote to it.
    DosFile open = open_checked(bbs, file, FileAccess::read_only);
    flush_and_close(open);
  }
}

}  // namespace qx::tovask
