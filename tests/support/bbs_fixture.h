// A small BBS in a temporary tree for the tests of every program: drives C:, D:
// and E: (root/c, root/d, root/e), the system directory C:\QX as the current
// directory, a FileSystem and a Process (QX=C:\QX) ready for run_<program>(), and
// helpers that write CONFIG.QX, FILES.QX and area databases from short
// descriptions and read any file back as bytes.
//
// Records made here carry a recognisable non-zero pattern in every byte that the
// programs do not interpret, so a test notices a byte lost on the way.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/area_record.h"
#include "common/config.h"
#include "platform/files/dos_date.h"
#include "common/hdr_record.h"
#include "common/idx_record.h"
#include "platform/files/file_system.h"
#include "platform/files/process.h"
#include "tests/support/temp_tree.h"

namespace qx::testing {

// The pattern byte for an uninterpreted byte at `offset` of a record: never zero.
uint8_t pattern_byte(size_t offset);

// An area in a test's words. Everything not given stays zero, except the
// reserved bytes and the bytes behind the counted strings, which get the pattern.
struct AreaDraft {
  std::string name;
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
};
AreaRecord make_area(const AreaDraft& draft);

// A file of an area's database in a test's words. Uninterpreted bytes of the
// HDR record get the pattern; description_offset is set by make_database.
struct FileDraft {
  std::string name;
  std::string description;  // stored in TXT with its terminating zero byte
  int32_t size = 1000;
  uint8_t flags = 0;
  uint16_t download_count = 0;
  uint32_t upload_date = pack_dos_date_time({2025, 3, 14, 9, 26, 52});
  uint32_t file_date = pack_dos_date_time({2024, 11, 2, 18, 5, 10});
};
HdrRecord make_hdr(const FileDraft& draft, uint32_t description_offset);
// An IDX record whose 41 bytes are all non-zero and differ from record to record.
IdxRecord make_idx(int record);

// HDR, IDX and TXT contents of one area, laid out as the BBS keeps them.
struct Database {
  std::vector<HdrRecord> hdr;
  std::vector<IdxRecord> idx;
  Bytes txt;
};
// The descriptions follow one another in TXT in the order of the files.
Database make_database(const std::vector<FileDraft>& files);

Bytes to_bytes(std::string_view text);
template <size_t N>
Bytes to_bytes(const std::array<uint8_t, N>& record) {
  return Bytes(record.begin(), record.end());
}
// Records one after another, as a file holds them.
template <typename Record>
Bytes records_bytes(const std::vector<Record>& records) {
  Bytes bytes;
  for (const Record& record : records) bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  return bytes;
}

// Fault plans for sweeps: operation `at` fails once, or it and every later one.
FaultPlan fail_once_at(uint64_t at, DosCode code);
FaultPlan fail_from(uint64_t at, DosCode code);

class BbsFixture {
 public:
  inline static const std::string SYSTEM_PATH = "C:\\QX\\";
  inline static const std::string FILE_BASE_PATH = "C:\\QX\\FDB\\";

  // Creates the drives, C:\QX and the HDR, IDX and TXT directories under the
  // file base, and writes the default CONFIG.QX (file base C:\QX\FDB\, archive
  // types 1 ZIP, 2 ARJ, 4 LZH, 5 RAR; 3 free). `faults` applies to every file
  // operation made through `files` (the fixture's own writes bypass it), so a
  // fault test counts operations from the program's first one.
  explicit BbsFixture(const FaultPlan& faults = {});

  TempTree tree;
  FileSystem files;
  Process process;
  ConfigRecord config;

  // The host path of a DOS path (absolute "C:\..." or relative to C:\QX).
  std::string host(std::string_view dos_path) const;

  // CONFIG.QX from `config` (after the test changed it).
  void write_config();
  // FILES.QX from the records, then `trailing` bytes (a partial record).
  void write_areas(const std::vector<AreaRecord>& areas, const Bytes& trailing = {});
  void write_areas(const std::vector<AreaDraft>& areas);
  // The HDR, IDX and TXT files of an area under FILE_BASE_PATH.
  void write_database(int area, const Database& database);
  void write_database(int area, const std::vector<HdrRecord>& hdr,
                      const std::vector<IdxRecord>& idx, const Bytes& txt);
  // An area's directory with real files of the given sizes (content: the name).
  void write_area_files(std::string_view directory, const std::vector<FileDraft>& files);

  void write(std::string_view dos_path, const Bytes& bytes) const;
  Bytes read(std::string_view dos_path) const;
  bool exists(std::string_view dos_path) const;
  void remove(std::string_view dos_path) const;
  void make_directory(std::string_view dos_path) const;

  // FILES.QX and the database files back as records (a partial tail is ignored).
  std::vector<AreaRecord> read_areas() const;
  std::vector<HdrRecord> read_hdr(int area) const;
  std::vector<IdxRecord> read_idx(int area) const;
  Bytes read_txt(int area) const;

};

}  // namespace qx::testing
