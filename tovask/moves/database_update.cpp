#include "tovask/moves/database_update.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"

namespace qx::tovask {
namespace {

// The file's size in bytes, or why it cannot be opened.
RecordResult bytes_in(FileDatabase& db, DatabaseKind kind, AreaNumber area) {
  const std::string path = db.name_of(kind, area);
  DosResult<DosFile> opened = db.files.open(path, 1);
  if (!opened.ok()) return {RecordOutcome::not_opened, kind, opened.code, path};
  const DosResult<uint64_t> size = opened.value.size_in_records();
  check(size.code, "size", path);
  close_checked(opened.value);
  return {RecordOutcome::done, kind, DOS_OK, path, size.value};
}

RecordNumber number_at(uint64_t position) {
  return RecordNumber{static_cast<uint32_t>(position + 1)};
}

template <typename Record>
std::vector<Record> records_from(FileDatabase& db, DatabaseKind kind, AreaNumber area,
                                 uint64_t from) {
  const std::string path = db.name_of(kind, area);
  DosResult<DosFile> opened = db.files.open(path, Record{}.bytes.size(), FileAccess::read_only);
  check(opened.code, "open", path);
  DosFile& file = opened.value;
  const DosResult<uint64_t> size = file.size_in_records();
  check(size.code, "size", path);
  std::vector<Record> records;
  if (size.value > from) {
    records.resize(size.value - from);
    check(file.seek(from), "seek", path);
    for (Record& record : records) check(file.read_record(record.bytes), "read", path);
  }
  close_checked(file);
  return records;
}

// What the step appends, as it knows it.
struct OwnPair {
  HdrRecord hdr;
  IdxRecord idx;
  std::vector<uint8_t> description;
};

// A node that took the end's size before our append and wrote there after it
// (its size-then-write append) lands on what we appended. So the pair is
// looked at again until it stands: our description where our record points,
// our record in the HDR file, our IDX record beside it; what a node's write
// took is appended again.
RecordResult settle_pair(FileDatabase& db, AreaNumber target, uint64_t from, OwnPair& own) {
  for (int look = 0; look < 8; ++look) {
    const std::vector<HdrRecord> hdr = hdr_records_from(db, target, from);
    std::optional<uint64_t> position;
    for (size_t k = hdr.size(); k-- > 0 && !position;) {
      if (is_own_record(hdr[k], own.hdr)) position = from + k;
    }
    if (RecordResult read = read_description(db, target, own.hdr.description_offset());
        !read.done()) {
      return read;
    }
    if (!std::equal(own.description.begin(), own.description.end(), db.description_buffer.begin())) {
      const RecordResult text = append_text(db, target, own.description);
      if (!text.done()) return text;
      own.hdr.set_description_offset(static_cast<uint32_t>(text.landed));
      if (position) {
        const RecordResult moved = put_description_offset(
            db, target, number_at(*position), static_cast<uint32_t>(text.landed));
        if (!moved.done()) return moved;
      }
      continue;
    }
    if (!position) {
      if (RecordResult again = append_hdr_record(db, target, own.hdr); !again.done()) return again;
      continue;
    }
    const std::vector<IdxRecord> idx = idx_records_from(db, target, from);
    if (*position - from < idx.size() && idx[*position - from] == own.idx) {
      return {RecordOutcome::done, DatabaseKind::hdr, DOS_OK, {}, *position + 1};
    }
    if (RecordResult paired = pair_idx_with(db, target, from, idx, *position, own.idx);
        !paired.done()) {
      return paired;
    }
  }
  return {RecordOutcome::busy, DatabaseKind::hdr, DOS_LOCK_VIOLATION,
          db.name_of(DatabaseKind::hdr, target)};
}

// The pair at the end of the target, our IDX record beside our HDR record
// whatever a node's upload did between them.
RecordResult append_pair(FileDatabase& db, AreaNumber target) {
  const RecordResult in_step = records_in_step(db, target);
  if (!in_step.done()) return in_step;
  OwnPair own{{}, db.working_idx, {}};
  const size_t length = std::min<size_t>(db.description_length, db.description_buffer.size());
  own.description.assign(db.description_buffer.begin(),
                         db.description_buffer.begin() + static_cast<std::ptrdiff_t>(length));
  if (RecordResult result = append_description(db, target); !result.done()) return result;
  own.hdr = db.working_hdr;
  if (RecordResult hdr = write_hdr_record(db, target, RecordNumber::none); !hdr.done()) return hdr;
  if (RecordResult idx = write_idx_record(db, target, RecordNumber::none); !idx.done()) return idx;
  return settle_pair(db, target, in_step.landed, own);
}

}  // namespace

std::vector<HdrRecord> hdr_records_from(FileDatabase& db, AreaNumber area, uint64_t from) {
  return records_from<HdrRecord>(db, DatabaseKind::hdr, area, from);
}

std::vector<IdxRecord> idx_records_from(FileDatabase& db, AreaNumber area, uint64_t from) {
  return records_from<IdxRecord>(db, DatabaseKind::idx, area, from);
}

bool is_own_record(const HdrRecord& found, const HdrRecord& own) {
  const auto comparable = [](HdrRecord record) {
    record.set_description_offset(0);
    record.set_download_count(0);
    record.set_flags(record.flags() & ~FILE_DELETED);
    return record;
  };
  return comparable(found) == comparable(own);
}

RecordResult pair_idx_with(FileDatabase& db, AreaNumber area, uint64_t from,
                           const std::vector<IdxRecord>& idx, uint64_t position,
                           const IdxRecord& ours) {
  const IdxRecord* there =
      position >= from && position - from < idx.size() ? &idx[position - from] : nullptr;
  if (there != nullptr && *there == ours) return {};
  for (size_t j = 0; j < idx.size(); ++j) {
    if (from + j != position && idx[j] == ours) {
      return move_idx_record(db, area, number_at(from + j), number_at(position));
    }
  }
  if (there != nullptr && std::ranges::count(idx, *there) > 1) {
    return put_idx_record(db, area, number_at(position), ours);
  }
  const RecordResult appended = put_idx_record(db, area, RecordNumber::none, ours);
  if (!appended.done() || appended.landed == position + 1) return appended;
  return move_idx_record(db, area, RecordNumber{static_cast<uint32_t>(appended.landed)},
                              number_at(position));
}

RecordResult records_in_step(FileDatabase& db, AreaNumber area) {
  const auto until = std::chrono::steady_clock::now() + RECORD_LOCK_WAIT;
  for (;;) {
    const RecordResult hdr = bytes_in(db, DatabaseKind::hdr, area);
    if (!hdr.done()) return hdr;
    const RecordResult idx = bytes_in(db, DatabaseKind::idx, area);
    if (!idx.done()) return idx;
    // Records appended behind a partial one would be read out of step; a
    // node's append that crosses a page of the file shows as one for a moment.
    const RecordResult* partial = hdr.landed % HDR_RECORD_SIZE != 0   ? &hdr
                                  : idx.landed % IDX_RECORD_SIZE != 0 ? &idx
                                                                      : nullptr;
    const uint64_t records = hdr.landed / HDR_RECORD_SIZE;
    if (partial == nullptr && records == idx.landed / IDX_RECORD_SIZE) {
      return {RecordOutcome::done, DatabaseKind::hdr, DOS_OK, {}, records};
    }
    // Apart, or cut in a record, for longer than an upload takes: damaged.
    if (std::chrono::steady_clock::now() >= until) {
      const RecordResult& damaged = partial != nullptr ? *partial : idx;
      return {RecordOutcome::not_opened, damaged.kind, DOS_READ_PAST_END, damaged.path};
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

RecordResult transfer_file_records(FileDatabase& db, AreaNumber source, AreaNumber target,
                                   RecordNumber record) {
  if (RecordResult result = mark_record_deleted(db, source, record); !result.done()) return result;
  if (RecordResult result = read_description(db, source, db.working_hdr.description_offset());
      !result.done()) {
    return result;
  }
  if (RecordResult result = take_idx_record(db, source, record); !result.done()) return result;
  const uint16_t count = db.working_hdr.download_count();
  const RecordResult appended = append_pair(db, target);
  if (!appended.done()) return appended;
  // A look at the source record again: a download the BBS counted there
  // since it was read goes with the record, and a node that wrote the whole
  // record back over our mark loses the mark to this one.
  if (RecordResult again = mark_record_deleted(db, source, record); !again.done()) return again;
  if (db.working_hdr.download_count() != count) {
    const RecordResult counted =
        put_download_count(db, target, RecordNumber{static_cast<uint32_t>(appended.landed)},
                           db.working_hdr.download_count());
    if (!counted.done()) return counted;
  }
  return appended;
}

}  // namespace qx::tovask
