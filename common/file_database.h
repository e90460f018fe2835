// The record operations on an area's file database (HDR, IDX and TXT files under
// the file base directory) and the working storage they pass data through.
//
// Each operation opens the file it needs and closes it again before it returns.
// The library draws nothing: a file that cannot be opened is reported in the
// result (which file, its DOS code) and nothing is changed, so the program can
// write its own message ("Error Reading HDR", "Error 2 Opening ..."); any other
// failure is a run-time stop (RunTimeError).
//
// A record or description may only be written out after it was read into the
// working storage by a successful read; a read that fails forgets what the
// storage held, and each write uses up what it wrote. So a step that could not
// read its record never appends whatever an earlier step left behind.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/database_names.h"
#include "common/hdr_record.h"
#include "common/idx_record.h"
#include "platform/files/file_system.h"

namespace qx {

inline constexpr size_t DESCRIPTION_BUFFER_SIZE = 32000;

// How long an operation waits for a byte-range lock that another program (a
// BBS node in a DOS emulator that maps its record locks onto ours) holds on
// what it is about to write.
inline constexpr std::chrono::milliseconds RECORD_LOCK_WAIT{250};

// What a record operation did.
enum class RecordOutcome {
  done,
  not_opened,  // the file could not be opened; nothing was changed
  not_read,    // refused: nothing was read for it since the last write
  busy,        // the BBS held a lock on it past the wait, or kept it moving;
               // nothing was changed (code DOS_LOCK_VIOLATION)
  full,        // a TXT file whose 32-bit offsets cannot reach the description;
               // nothing was changed (code DOS_DISK_WRITE_ERROR)
};

struct RecordResult {
  RecordOutcome outcome = RecordOutcome::done;
  DatabaseKind kind = DatabaseKind::hdr;  // the file the operation works on
  DosCode code = DOS_OK;                  // why it could not be opened
  std::string path;                       // the DOS path that could not be opened
  // An append: the record (from 1) or, in a TXT file, the byte (from 0) where
  // it landed, wherever the BBS's own appends moved the end meanwhile.
  uint64_t landed = 0;

  bool done() const { return outcome == RecordOutcome::done; }
  bool operator==(RecordOutcome other) const { return outcome == other; }
};

class FileDatabase {
 public:
  FileDatabase(FileSystem& files, std::string file_base_path);

  FileSystem& files;
  std::string file_base_path;  // put directly in front of "HDR\FDB" etc.

  HdrRecord working_hdr;
  IdxRecord working_idx;
  // DESCRIPTION_BUFFER_SIZE bytes for the life of the program; the file copy
  // uses it for its blocks too.
  std::vector<uint8_t> description_buffer;
  uint16_t description_length = 0;  // terminating zero byte included
  // The description read last, without its zero byte (a description of the
  // whole buffer has none).
  std::string_view description_text() const {
    // The length is a public field: never let it reach past the buffer.
    const size_t length = std::min<size_t>(description_length, description_buffer.size());
    const bool ends_in_zero = length > 0 && description_buffer[length - 1] == 0;
    return {reinterpret_cast<const char*>(description_buffer.data()),
            length - (ends_in_zero ? 1 : 0)};
  }

  std::string name_of(DatabaseKind kind, AreaNumber area) const {
    return database_file_name(file_base_path, kind, area);
  }
  // Whether the working storage holds something read and not yet written out.
  bool hdr_ready() const { return hdr_ready_; }
  bool idx_ready() const { return idx_ready_; }
  bool description_ready() const { return description_ready_; }

 private:
  friend RecordResult mark_record(FileDatabase&, AreaNumber, RecordNumber, uint8_t, bool);
  friend RecordResult write_hdr_record(FileDatabase&, AreaNumber, RecordNumber);
  friend RecordResult take_idx_record(FileDatabase&, AreaNumber, RecordNumber);
  friend RecordResult write_idx_record(FileDatabase&, AreaNumber, RecordNumber);
  friend RecordResult read_description(FileDatabase&, AreaNumber, uint32_t);
  friend class DescriptionReader;
  friend RecordResult append_description(FileDatabase&, AreaNumber);

  bool hdr_ready_ = false;
  bool idx_ready_ = false;
  bool description_ready_ = false;
};

// The description at `offset` of the area's TXT file into description_buffer;
// an offset at or past the end gives an empty description (length 1).
RecordResult read_description(FileDatabase& db, AreaNumber area, uint32_t offset);
// read_description for many descriptions of one area in turn (a search): the
// TXT file is opened at the first read and stays open, so each later read is
// a read alone. A first read that cannot open the file says so as
// read_description does, and the next read tries again.
class DescriptionReader {
 public:
  DescriptionReader(FileDatabase& db, AreaNumber area) : db_(db), area_(area) {}
  RecordResult read(uint32_t offset);

 private:
  FileDatabase& db_;
  AreaNumber area_;
  std::optional<DosFile> file_;
  uint64_t size_ = 0;
};

// Appends description_length bytes of the buffer at the end of the TXT file
// (an O_APPEND write, under a lock on the end) and sets the description_offset
// of working_hdr, and the result's `landed`, to where they start. A TXT file
// whose offsets cannot reach the whole description is `full`, and keeps no
// byte of it. A short write cuts the bytes back while they are still the
// last ones and stops with error 101.
RecordResult append_description(FileDatabase& db, AreaNumber area);
// `bytes` at the end of the TXT file as append_description appends, `landed`
// saying where: a description the program holds itself.
RecordResult append_text(FileDatabase& db, AreaNumber area, std::span<const uint8_t> bytes);
// Whether a description of `length` bytes at byte `at` of a TXT file lies
// wholly below 4 GB, where 32-bit offsets reach.
bool fits_below_offset_limit(uint64_t at, uint64_t length);

// Sets `flag` in HDR record r (1-based), reading the record into working_hdr
// first; only the flags byte is written, so what the BBS writes to the rest of
// the record meanwhile (a download count) stays. With `restore_buffer` the
// buffer keeps the flags as read.
RecordResult mark_record(FileDatabase& db, AreaNumber area, RecordNumber record, uint8_t flag,
                         bool restore_buffer);
// FILE_DELETED; working_hdr then holds the record as it was before.
RecordResult mark_record_deleted(FileDatabase& db, AreaNumber area, RecordNumber record);
// FILE_NOT_AVAILABLE; working_hdr keeps the changed flags.
RecordResult mark_record_not_available(FileDatabase& db, AreaNumber area, RecordNumber record);

// working_hdr as record r; r = 0 appends after the last whole record (a
// partial one there is cut off first), and `landed` says where it went.
RecordResult write_hdr_record(FileDatabase& db, AreaNumber area, RecordNumber record);
// IDX record r into working_idx, and 41 zero bytes over it in the file.
RecordResult take_idx_record(FileDatabase& db, AreaNumber area, RecordNumber record);
// working_idx as record r; r = 0 appends, as write_hdr_record does.
RecordResult write_idx_record(FileDatabase& db, AreaNumber area, RecordNumber record);

// IDX record `ours` is the program's own, appended for HDR record `place`
// while BBS nodes' appends came between: it moves to `place`, and the records
// between move one place toward where it was, in their order (a node appends
// its HDR and IDX records in the same order, so theirs then stand beside
// their HDR records too). Each write copies a record onto one already copied,
// so a stop between leaves a record twice and the program's own (which it
// knows) missing, never another's. A record `place` that a node has not
// written yet is waited for.
RecordResult move_idx_record(FileDatabase& db, AreaNumber area, RecordNumber ours,
                             RecordNumber place);
// IDX record r as `bytes` says, written whole (only the program's own); r = 0
// appends, as write_idx_record does.
RecordResult put_idx_record(FileDatabase& db, AreaNumber area, RecordNumber record,
                            const IdxRecord& bytes);
// `record` appended to the HDR file as write_hdr_record appends: a record the
// program made itself (never one read earlier, written back).
RecordResult append_hdr_record(FileDatabase& db, AreaNumber area, const HdrRecord& record);
// Only the flags byte of HDR record r, only its download count, or only
// where its description starts.
RecordResult put_hdr_flags(FileDatabase& db, AreaNumber area, RecordNumber record, uint8_t flags);
RecordResult put_download_count(FileDatabase& db, AreaNumber area, RecordNumber record,
                                uint16_t count);
RecordResult put_description_offset(FileDatabase& db, AreaNumber area, RecordNumber record,
                                    uint32_t offset);

}  // namespace qx
