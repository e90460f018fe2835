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
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/database_names.h"
#include "common/hdr_record.h"
#include "common/idx_record.h"
#include "platform/files/file_system.h"

namespace qx {

inline constexpr size_t DESCRIPTION_BUFFER_SIZE = 32000;

// What a record operation did.
enum class RecordOutcome {
  done,
  not_opened,  // the file could not be opened; nothing was changed
  not_read,    // refused: nothing was read for it since the last write
};

struct RecordResult {
  RecordOutcome outcome = RecordOutcome::done;
  DatabaseKind kind = DatabaseKind::hdr;  // the file the operation works on
  DosCode code = DOS_OK;                  // why it could not be opened
  std::string path;                       // the DOS path that could not be opened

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

// Appends description_length bytes of the buffer to the TXT file and sets the
// description_offset of working_hdr to where they start. A short write cuts the
// file back to its old size and stops with error 101.
RecordResult append_description(FileDatabase& db, AreaNumber area);

// Sets `flag` in HDR record r (1-based) through working_hdr; with
// `restore_buffer` the buffer gets its old flags back afterwards.
RecordResult mark_record(FileDatabase& db, AreaNumber area, RecordNumber record, uint8_t flag,
                         bool restore_buffer);
// FILE_DELETED; working_hdr then holds the record as it was before.
RecordResult mark_record_deleted(FileDatabase& db, AreaNumber area, RecordNumber record);
// FILE_NOT_AVAILABLE; working_hdr keeps the changed flags.
RecordResult mark_record_not_available(FileDatabase& db, AreaNumber area, RecordNumber record);

// working_hdr as record r; r = 0 appends after the last whole record.
RecordResult write_hdr_record(FileDatabase& db, AreaNumber area, RecordNumber record);
// IDX record r into working_idx, and 41 zero bytes over it in the file.
RecordResult take_idx_record(FileDatabase& db, AreaNumber area, RecordNumber record);
// working_idx as record r; r = 0 appends.
RecordResult write_idx_record(FileDatabase& db, AreaNumber area, RecordNumber record);

}  // namespace qx
