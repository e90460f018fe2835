// The record operations on an area's file database (HDR, IDX and TXT files under
// the file base directory) and the working storage they pass data through.
//
// Each operation opens the file it needs and closes it again before it returns.
// Failures: a TXT file that cannot be opened ends the program after its message
// (Halt{0}); an HDR or IDX file that cannot be opened shows "Error Reading HDR" /
// "Error Reading IDX" with a beep, waits two seconds and changes nothing; any
// other failure is a run-time stop (RunTimeError).
//
// A record or description may only be written out after it was read into the
// working storage by a successful read; a read that fails forgets what the
// storage held, and each write uses up what it wrote. So a step that could not
// read its record never appends whatever an earlier step left behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/database_names.h"
#include "common/hdr_record.h"
#include "common/idx_record.h"
#include "platform/console.h"
#include "platform/file_system.h"

namespace qx {

inline constexpr size_t DESCRIPTION_BUFFER_SIZE = 32000;

// What a record operation did.
enum class RecordOutcome {
  done,
  not_opened,  // the HDR or IDX file could not be opened; the message was shown
  not_read,    // refused: nothing was read for it since the last write
};

class FileDatabase {
 public:
  FileDatabase(FileSystem& files, Console& console, std::string file_base_path);

  FileSystem& files;
  Console& console;
  std::string file_base_path;  // put directly in front of "HDR\FDB" etc.

  HdrRecord working_hdr;
  IdxRecord working_idx;
  // DESCRIPTION_BUFFER_SIZE bytes for the life of the program; the file copy
  // uses it for its blocks too.
  std::vector<uint8_t> description_buffer;
  uint16_t description_length = 0;  // terminating zero byte included

  std::string name_of(DatabaseKind kind, int area) const {
    return database_file_name(file_base_path, kind, area);
  }
  // Whether the working storage holds something read and not yet written out.
  bool hdr_ready() const { return hdr_ready_; }
  bool idx_ready() const { return idx_ready_; }
  bool description_ready() const { return description_ready_; }

 private:
  friend RecordOutcome mark_record(FileDatabase&, int, uint16_t, uint8_t, bool);
  friend RecordOutcome write_hdr_record(FileDatabase&, int, uint16_t);
  friend RecordOutcome take_idx_record(FileDatabase&, int, uint16_t);
  friend RecordOutcome write_idx_record(FileDatabase&, int, uint16_t);
  friend void read_description(FileDatabase&, int, uint32_t);
  friend RecordOutcome append_description(FileDatabase&, int);

  bool hdr_ready_ = false;
  bool idx_ready_ = false;
  bool description_ready_ = false;
};

// The area's TXT file for single bytes; on failure writes "Error <code> Opening
// <path>" on a line of its own and ends the program (Halt{0}).
DosFile open_txt_file(FileDatabase& db, int area);

// The description at `offset` of the area's TXT file into description_buffer;
// an offset at or past the end gives an empty description (length 1).
void read_description(FileDatabase& db, int area, uint32_t offset);
// Appends description_length bytes of the buffer to the TXT file and sets the
// description_offset of working_hdr to where they start. A short write cuts the
// file back to its old size and stops with error 101.
RecordOutcome append_description(FileDatabase& db, int area);

// Sets `flag` in HDR record r (1-based) through working_hdr; with
// `restore_buffer` the buffer gets its old flags back afterwards.
RecordOutcome mark_record(FileDatabase& db, int area, uint16_t record, uint8_t flag,
                          bool restore_buffer);
// FILE_DELETED; working_hdr then holds the record as it was before.
RecordOutcome mark_record_deleted(FileDatabase& db, int area, uint16_t record);
// FILE_NOT_AVAILABLE; working_hdr keeps the changed flags.
RecordOutcome mark_record_not_available(FileDatabase& db, int area, uint16_t record);

// working_hdr as record r; r = 0 appends after the last whole record.
RecordOutcome write_hdr_record(FileDatabase& db, int area, uint16_t record);
// IDX record r into working_idx, and 41 zero bytes over it in the file.
RecordOutcome take_idx_record(FileDatabase& db, int area, uint16_t record);
// working_idx as record r; r = 0 appends.
RecordOutcome write_idx_record(FileDatabase& db, int area, uint16_t record);

}  // namespace qx
