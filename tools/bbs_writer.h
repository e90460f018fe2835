// One writer of a BBS's records, for the sample BBS and for the test BBS of
// every program. A draft names what a record holds; the bytes a draft does not
// name come from a base record that the caller gives: zeros in the sample, a
// pattern in the tests' records, so that a test notices a byte lost on the way.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/area_record.h"
#include "common/hdr_record.h"
#include "common/idx_record.h"
#include "platform/files/dos_date.h"

namespace qx::sample {

// An area record in a writer's words; what is not given stays as the base has it.
struct AreaDraft {
  std::string name;  // CP437
  std::string path;  // DOS path of the area's directory, e.g. "C:\\FILES\\UTIL\\"
  uint16_t group = 0;
  std::array<uint16_t, 3> alt_groups{};
  uint8_t attributes = 0;
  uint8_t attributes2 = 0;
  std::string password{};
  uint16_t upload_security = 0;
  uint16_t download_security = 0;
  uint16_t list_security = 0;
  SecurityFlags upload_flags{};
  SecurityFlags download_flags{};
  SecurityFlags list_flags{};
  uint16_t kill_days_by_age = 0;
  uint16_t move_old_files_area = 0;
  uint8_t cdrom_media_device = 0;
};
AreaRecord area_record(const AreaDraft& draft, AreaRecord base);

// A file of an area's database; description_offset is set by make_database.
struct FileDraft {
  std::string name;         // empty: an unused HDR record
  std::string description;  // stored in TXT with its terminating zero byte
  int32_t size = 1000;
  uint8_t flags = 0;
  uint16_t download_count = 0;
  uint32_t upload_date = pack_dos_date_time({2025, 3, 14, 9, 26, 52});
  uint32_t file_date = pack_dos_date_time({2024, 11, 2, 18, 5, 10});
  bool on_disk = true;  // whether the file itself is in the area's directory
};
HdrRecord hdr_record(const FileDraft& draft, uint32_t description_offset, HdrRecord base);

// HDR, IDX and TXT contents of one area, laid out as the BBS keeps them.
struct Database {
  std::vector<HdrRecord> hdr;
  std::vector<IdxRecord> idx;
  std::vector<uint8_t> txt;
};

// What the records of a database hold beyond their drafts: the HDR base, and
// the IDX record of the `record`th file (from 1), which the programs do not
// interpret.
struct DatabaseLook {
  HdrRecord hdr_base;
  IdxRecord (*idx)(const FileDraft& file, int record);
};

// The descriptions follow one another in TXT in the order of the files.
Database make_database(const std::vector<FileDraft>& files, const DatabaseLook& look);

// Records one after another, as a file holds them.
template <typename Record>
std::vector<uint8_t> records_bytes(const std::vector<Record>& records) {
  std::vector<uint8_t> bytes;
  for (const Record& record : records) {
    bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  }
  return bytes;
}

// Writes a whole file of bytes at a DOS path.
using WriteFile = std::function<void(const std::string& dos_path, std::span<const uint8_t> bytes)>;

// The HDR, IDX and TXT files of `area` under the file base, through `write`.
void write_database(const std::string& file_base_path, int area, const Database& database,
                    const WriteFile& write);

}  // namespace qx::sample
