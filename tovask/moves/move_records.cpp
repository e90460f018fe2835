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
DosFile open_checked(BbsFiles& bbs, const DatabaseFile& file) {
  const std::string path = bbs.db.name_of(file.kind, file.area);
  DosResult<DosFile> opened = bbs.files().open(path, record_size_of(file.kind));
  check(opened.code, "open " + path);
  return std::move(opened.value);
}

template <size_t N>
void write_record_at(DosFile& file, RecordNumber record, const std::array<uint8_t, N>& bytes) {
  check(file.seek(value_of(record) - 1u), "seek " + file.dos_path());
  check(file.write_record(bytes), "write " + file.dos_path());
}

// Cuts the file to `records` records when it has grown past them.
void cut_back(DosFile& file, uint64_t records) {
  const DosResult<uint64_t> size = file.size_in_records();
  check(size.code, "size " + file.dos_path());
  if (size.value <= records) return;
  check(file.seek(records), "seek " + file.dos_path());
  check(file.truncate(), "cut " + file.dos_path());
}

}  // namespace

RecordResult capture_move_records(BbsFiles& bbs, FileMove& move) {
  for (const DatabaseFile& file : step_files(move)) {
    const std::string path = bbs.db.name_of(file.kind, file.area);
    // Opened for writing, as the database step will: a read-only file is found
    // before the file leaves. The target's files are measured in bytes, so a
    // partial last record shows.
    const bool source = file.area == move.source_area;
    DosResult<DosFile> opened = bbs.files().open(path, source ? record_size_of(file.kind) : 1);
    if (!opened.ok()) return RecordResult{RecordOutcome::not_opened, file.kind, opened.code, path};
    DosFile& open = opened.value;
    if (source) {
      const DosResult<uint64_t> size = open.size_in_records();
      check(size.code, "size " + path);
      (file.kind == DatabaseKind::hdr ? move.source_hdr_records : move.source_idx_records) =
          size.value;
      check(open.seek(value_of(move.record) - 1u), "seek " + path);
      const auto bytes = file.kind == DatabaseKind::hdr ? std::span<uint8_t>(move.source_hdr.bytes)
                                                        : std::span<uint8_t>(move.source_idx.bytes);
      check(open.read_record(bytes), "read " + path);
    } else {
      const DosResult<uint64_t> size = open.size_in_records();
      check(size.code, "size " + path);
      const uint32_t record_size = record_size_of(file.kind);
      // Records appended behind a partial one would be read out of step.
      if (size.value % record_size != 0) {
        close_checked(open);
        return RecordResult{RecordOutcome::not_opened, file.kind, DOS_READ_PAST_END, path};
      }
      uint64_t& kept = file.kind == DatabaseKind::hdr   ? move.target_hdr_records
                       : file.kind == DatabaseKind::idx ? move.target_idx_records
                                                        : move.target_txt_bytes;
      kept = size.value / record_size;
    }
    close_checked(open);
  }
  // The appended pair would not be a pair if the target's files are out of step.
  if (move.target_idx_records != move.target_hdr_records) {
    return RecordResult{RecordOutcome::not_opened, DatabaseKind::idx, DOS_READ_PAST_END,
                        bbs.db.name_of(DatabaseKind::idx, move.target_area)};
  }
  return {};
}

void restore_move_records(BbsFiles& bbs, const FileMove& move) {
  for (const DatabaseFile& file : step_files(move)) {
    DosFile open = open_checked(bbs, file);
    if (file.area == move.source_area) {
      if (file.kind == DatabaseKind::hdr) write_record_at(open, move.record, move.source_hdr.bytes);
      if (file.kind == DatabaseKind::idx) write_record_at(open, move.record, move.source_idx.bytes);
    } else {
      const uint64_t size = file.kind == DatabaseKind::hdr   ? move.target_hdr_records
                            : file.kind == DatabaseKind::idx ? move.target_idx_records
                                                             : move.target_txt_bytes;
      cut_back(open, size);
    }
    check(open.flush(), "flush " + open.dos_path());
    close_checked(open);
  }
}

void flush_move_records(BbsFiles& bbs, const FileMove& move) {
  for (const DatabaseFile& file : step_files(move)) {
    DosFile open = open_checked(bbs, file);
    check(open.flush(), "flush " + open.dos_path());
    close_checked(open);
  }
}

}  // namespace qx::tovask
