#include "tovask/moves/move_records.h"

#include <array>
#include <span>

#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"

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
                     FileAccess access = FileAccess::read_write) {
  const std::string path = bbs.db.name_of(file.kind, file.area);
  DosResult<DosFile> opened = bbs.files().open(path, record_size_of(file.kind), access);
  check(opened.code, "open", path);
  return std::move(opened.value);
}

void flush_and_close(DosFile& file) {
  check(file.flush(), "flush", file.dos_path());
  close_checked(file);
}

// The source record as the journal holds it, written only when it differs.
template <size_t N>
void put_back_record(BbsFiles& bbs, const DatabaseFile& file, RecordNumber record,
                     const std::array<uint8_t, N>& bytes) {
  DosFile reading = open_checked(bbs, file, FileAccess::read_only);
  std::array<uint8_t, N> now{};
  check(reading.seek(value_of(record) - 1u), "seek", reading.dos_path());
  check(reading.read_record(now), "read", reading.dos_path());
  flush_and_close(reading);
  if (now == bytes) return;
  DosFile writing = open_checked(bbs, file);
  check(writing.seek(value_of(record) - 1u), "seek", writing.dos_path());
  check(writing.write_record(bytes), "write", writing.dos_path());
  flush_and_close(writing);
}

// Cuts the file to `records` records when it has grown past them.
void cut_back(BbsFiles& bbs, const DatabaseFile& file, uint64_t records) {
  DosFile reading = open_checked(bbs, file, FileAccess::read_only);
  const DosResult<uint64_t> size = reading.size_in_records();
  check(size.code, "size", reading.dos_path());
  flush_and_close(reading);
  if (size.value <= records) return;
  DosFile writing = open_checked(bbs, file);
  check(writing.seek(records), "seek", writing.dos_path());
  check(writing.truncate(), "cut", writing.dos_path());
  flush_and_close(writing);
}

}  // namespace

RecordResult capture_move_records(BbsFiles& bbs, std::span<FileMove> moves) {
  const FileMove& first = moves.front();
  for (const DatabaseFile& file : step_files(first)) {
    const std::string path = bbs.db.name_of(file.kind, file.area);
    // Opened for writing, as the database step will: a read-only file is found
    // before the file leaves. The target's files are measured in bytes, so a
    // partial last record shows.
    const bool source = file.area == first.source_area;
    DosResult<DosFile> opened = bbs.files().open(path, source ? record_size_of(file.kind) : 1);
    if (!opened.ok()) return RecordResult{RecordOutcome::not_opened, file.kind, opened.code, path};
    DosFile& open = opened.value;
    const DosResult<uint64_t> size = open.size_in_records();
    check(size.code, "size", path);
    if (source) {
      for (FileMove& move : moves) {
        (file.kind == DatabaseKind::hdr ? move.source_hdr_records : move.source_idx_records) =
            size.value;
        check(open.seek(value_of(move.record) - 1u), "seek", path);
        const auto bytes = file.kind == DatabaseKind::hdr
                               ? std::span<uint8_t>(move.source_hdr.bytes)
                               : std::span<uint8_t>(move.source_idx.bytes);
        check(open.read_record(bytes), "read", path);
      }
    } else {
      const uint32_t record_size = record_size_of(file.kind);
      // Records appended behind a partial one would be read out of step.
      if (size.value % record_size != 0) {
        close_checked(open);
        return RecordResult{RecordOutcome::not_opened, file.kind, DOS_READ_PAST_END, path};
      }
      for (FileMove& move : moves) {
        uint64_t& kept = file.kind == DatabaseKind::hdr   ? move.target_hdr_records
                         : file.kind == DatabaseKind::idx ? move.target_idx_records
                                                          : move.target_txt_bytes;
        kept = size.value / record_size;
      }
    }
    close_checked(open);
  }
  // The appended pair would not be a pair if the target's files are out of step.
  if (first.target_idx_records != first.target_hdr_records) {
    return RecordResult{RecordOutcome::not_opened, DatabaseKind::idx, DOS_READ_PAST_END,
                        bbs.db.name_of(DatabaseKind::idx, first.target_area)};
  }
  return {};
}

void restore_move_records(BbsFiles& bbs, std::span<const FileMove> moves) {
  const FileMove& first = moves.front();
  for (const DatabaseFile& file : step_files(first)) {
    if (file.area != first.source_area) {
      cut_back(bbs, file,
               file.kind == DatabaseKind::hdr   ? first.target_hdr_records
               : file.kind == DatabaseKind::idx ? first.target_idx_records
                                                : first.target_txt_bytes);
      continue;
    }
    for (const FileMove& move : moves) {
      if (file.kind == DatabaseKind::hdr) {
        put_back_record(bbs, file, move.record, move.source_hdr.bytes);
      } else {
        put_back_record(bbs, file, move.record, move.source_idx.bytes);
      }
    }
  }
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
