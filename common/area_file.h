// Opening, reading and writing FILES.QX records. Every failure is a run-time stop
// (RunTimeError): the programs have no message of their own for this file.
#pragma once

#include <string_view>

#include "common/area_record.h"
#include "platform/files/file_system.h"

namespace qx {

// Opens the existing file for 168-byte records, reading and writing.
DosFile open_area_file(FileSystem& files, std::string_view path);
// Record of area n (byte offset (n - 1) x 168); a short record is error 100.
void read_area_record(DosFile& file, int area, AreaRecord& record);
void write_area_record(DosFile& file, int area, const AreaRecord& record);
// Sequential reading: false at the end of the file; a partial last record is a
// read past the end (error 100).
bool read_next_area_record(DosFile& file, AreaRecord& record);
// Whole records in the file.
uint64_t area_count(DosFile& file);

}  // namespace qx
