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
#include "common/hdr_record.h"
#include "common/idx_record.h"
#include "platform/files/file_system.h"
#include "platform/files/process.h"
#include "tests/support/temp_tree.h"
#include "tools/bbs_writer.h"

namespace qx::testing {

// The pattern byte for an uninterpreted byte at `offset` of a record: never zero.
uint8_t pattern_byte(size_t offset);

// The drafts, the database and the records' bytes are the BBS writer's
// (tools/bbs_writer.h); here their records get the pattern.
using sample::AreaDraft;
using sample::Database;
using sample::FileDraft;
using sample::records_bytes;

// An area record from a draft. The reserved bytes and the bytes behind the
// counted strings get the pattern; everything else not given stays zero.
AreaRecord make_area(const AreaDraft& draft);

// An HDR record from a draft; its uninterpreted bytes get the pattern.
HdrRecord make_hdr(const FileDraft& draft, uint32_t description_offset);
// An IDX record whose 41 bytes are all non-zero and differ from record to record.
IdxRecord make_idx(int record);

// The descriptions follow one another in TXT in the order of the files.
Database make_database(const std::vector<FileDraft>& files);

Bytes to_bytes(std::string_view text);
template <size_t N>
Bytes to_bytes(const std::array<uint8_t, N>& record) {
  return Bytes(record.begin(), record.end());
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
