// The temporary BBS of the tests. Files are written and read with plain host
// I/O, so a fault in the file services under test cannot hide in the fixture.
#include "tests/support/bbs_fixture.h"

#include <algorithm>
#include <filesystem>
#include <stdexcept>

#include "common/database_names.h"
#include "tools/sample_bbs.h"

namespace qx::testing {

namespace fs = std::filesystem;

namespace {

// Offsets within an area record, first and last both included. The gaps between the ranges, such
// as 87 to 91, stay zero in the base record that make_area hands on.
constexpr size_t NAME_TAIL_FIRST = 5, NAME_TAIL_LAST = 44;
constexpr size_t PATH_TAIL_FIRST = 47, PATH_TAIL_LAST = 86;
constexpr size_t PASSWORD_TAIL_FIRST = 92, PASSWORD_TAIL_LAST = 106;
constexpr size_t RESERVED1_LAST = 3;
constexpr size_t RESERVED2_FIRST = 155;

// Fills first to last inclusive, so last must be below N. The value depends on the offset, so a
// byte that moved shows up as well as one that was lost.
template <size_t N>
void fill_pattern(std::array<uint8_t, N>& bytes, size_t first, size_t last) {
  for (size_t i = first; i <= last; ++i) bytes[i] = pattern_byte(i);
}

// Called while the arguments for files are built, so the drive directories exist before the
// FileSystem is constructed.
std::string system_directory(const TempTree& tree) {
  fs::create_directories(tree.root() / "c" / "QX");
  fs::create_directories(tree.root() / "d");
  fs::create_directories(tree.root() / "e");
  return (tree.root() / "c" / "QX").string();
}

ConfigRecord default_config() {
  ConfigRecord config;
  // The pattern covers the whole record first and the setters then write over it; the other way
  // round it would wipe out the settings.
  fill_pattern(config.bytes, 0, CONFIG_RECORD_SIZE - 1);
  config.set_file_base_path(BbsFixture::FILE_BASE_PATH);
  // Clears every extension, as the pattern bytes would otherwise stand there as text. Type 3 stays
  // empty because nothing below sets it.
  for (int entry = 1; entry <= ARCHIVE_TYPE_COUNT; ++entry) config.set_archive_extension(entry, "");
  config.set_archive_extension(1, "ZIP");
  config.set_archive_extension(2, "ARJ");
  config.set_archive_extension(4, "LZH");
  config.set_archive_extension(5, "RAR");
  return config;
}

HdrRecord patterned_hdr() {
  HdrRecord hdr;
  fill_pattern(hdr.bytes, 0, HDR_RECORD_SIZE - 1);
  return hdr;
}

// Cuts the bytes into records of the size of Record's own array and leaves out an incomplete tail:
// 100 bytes of 41-byte IDX records give two records, and 18 bytes are ignored.
template <typename Record>
std::vector<Record> split_records(const Bytes& bytes) {
  std::vector<Record> records;
  const size_t size = Record{}.bytes.size();
  for (size_t at = 0; at + size <= bytes.size(); at += size) {
    Record record;
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(at), size, record.bytes.begin());
    records.push_back(record);
  }
  return records;
}

}  // namespace

// Gives 0x80 to 0xFE, so neither zero nor ASCII, and repeats every 127 bytes: offset 5 gives 0x85,
// offset 126 gives 0xFE and offset 127 gives 0x80 again.
uint8_t pattern_byte(size_t offset) { return static_cast<uint8_t>(0x80 + offset % 0x7F); }

// Builds a base record with the pattern in the uninterpreted ranges and passes it with the draft
// to the BBS writer's area_record.
AreaRecord make_area(const AreaDraft& draft) {
  AreaRecord base;
  fill_pattern(base.bytes, 0, RESERVED1_LAST);
  fill_pattern(base.bytes, NAME_TAIL_FIRST, NAME_TAIL_LAST);
  fill_pattern(base.bytes, PATH_TAIL_FIRST, PATH_TAIL_LAST);
  fill_pattern(base.bytes, PASSWORD_TAIL_FIRST, PASSWORD_TAIL_LAST);
  fill_pattern(base.bytes, RESERVED2_FIRST, AREA_RECORD_SIZE - 1);
  return sample::area_record(draft, base);
}

HdrRecord make_hdr(const FileDraft& draft, uint32_t description_offset) {
  return sample::hdr_record(draft, description_offset, patterned_hdr());
}

IdxRecord make_idx(int record) {
  IdxRecord idx;
  for (size_t i = 0; i < IDX_RECORD_SIZE; ++i) {
    // Numbers the bytes through all records and maps them to 1 to 255: record 0 starts with 1,
    // record 1 with 42. Since 41 and 255 share no factor, a record's bytes repeat only 255 records
    // later.
    idx.bytes[i] = static_cast<uint8_t>(1 + (static_cast<size_t>(record) * IDX_RECORD_SIZE + i) % 255);
  }
  return idx;
}

// The IDX callback ignores the draft, so an IDX record depends on its number alone and a test can
// rebuild the expected one with make_idx.
Database make_database(const std::vector<FileDraft>& files) {
  return sample::make_database(
      files, {patterned_hdr(), [](const FileDraft&, int record) { return make_idx(record); }});
}

FaultPlan fail_once_at(uint64_t at, DosCode code) {
  FaultPlan plan;
  plan.mode = FaultPlan::Mode::fail_once;
  plan.at = at;
  plan.code = code;
  return plan;
}

FaultPlan fail_from(uint64_t at, DosCode code) {
  FaultPlan plan = fail_once_at(at, code);
  plan.mode = FaultPlan::Mode::fail_from;
  return plan;
}

Bytes to_bytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// Members are initialised in the order of their declaration: tree must stay before files, which
// needs its root, and files before process.
BbsFixture::BbsFixture(const FaultPlan& faults)
    : files(sample::sample_drives(tree.root()), system_directory(tree), faults),
      process{{}, {{"QX", "C:\\QX"}}, files},
      config(default_config()) {
  // Creates the HDR, IDX and TXT directories, with the file base above them. This goes to the host
  // directly, so it uses up no operation of the fault plan.
  for (DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::idx, DatabaseKind::txt}) {
    make_directory(FILE_BASE_PATH + std::string(kind_text(kind)));
  }
  write_config();
}

// Throws on a path that has no host counterpart, so a mistyped DOS path fails the test at once
// instead of reaching the host as an empty path.
std::string BbsFixture::host(std::string_view dos_path) const {
  std::string path = files.host_path(dos_path);
  if (path.empty()) throw std::invalid_argument("no host path for " + std::string(dos_path));
  return path;
}

// A change to config reaches the programs only after this is called again.
void BbsFixture::write_config() { write(SYSTEM_PATH + "CONFIG.QX", to_bytes(config.bytes)); }

// The trailing bytes follow the last record directly. If they are shorter than a record,
// read_areas still returns just the given areas.
void BbsFixture::write_areas(const std::vector<AreaRecord>& areas, const Bytes& trailing) {
  Bytes bytes = records_bytes(areas);
  bytes.insert(bytes.end(), trailing.begin(), trailing.end());
  write(SYSTEM_PATH + std::string(AREA_FILE_NAME), bytes);
}

void BbsFixture::write_areas(const std::vector<AreaDraft>& areas) {
  std::vector<AreaRecord> records;
  for (const AreaDraft& draft : areas) records.push_back(make_area(draft));
  write_areas(records);
}

void BbsFixture::write_database(int area, const Database& database) {
  // The writer gets a callback for storing the files, so they go through write() to the host and
  // not through the FileSystem under test.
  sample::write_database(FILE_BASE_PATH, area, database,
                         [this](const std::string& path, std::span<const uint8_t> bytes) {
                           write(path, Bytes(bytes.begin(), bytes.end()));
                         });
}

void BbsFixture::write_database(int area, const std::vector<HdrRecord>& hdr,
                                const std::vector<IdxRecord>& idx, const Bytes& txt) {
  write_database(area, Database{hdr, idx, txt});
}

void BbsFixture::write_area_files(std::string_view directory, const std::vector<FileDraft>& drafts) {
  std::string prefix(directory);
  // Accepts the directory with or without its final backslash; an empty one becomes the root "\".
  if (prefix.empty() || prefix.back() != '\\') prefix += '\\';
  for (const FileDraft& draft : drafts) {
    Bytes content;
    for (size_t i = 0; i < static_cast<size_t>(draft.size); ++i) {
      // Repeats the name up to the size: A.ZIP with size 7 holds "A.ZIPA.". A size of 0 gives an
      // empty file; any larger size needs a non-empty name, since its length is the divisor.
      content.push_back(static_cast<uint8_t>(draft.name[i % draft.name.size()]));
    }
    write(prefix + draft.name, content);
  }
}

// Creates missing parent directories, so a test can write into a new directory without
// make_directory.
void BbsFixture::write(std::string_view dos_path, const Bytes& bytes) const {
  const fs::path path = host(dos_path);
  fs::create_directories(path.parent_path());
  write_file(path, bytes);
}

Bytes BbsFixture::read(std::string_view dos_path) const { return read_file(host(dos_path)); }

bool BbsFixture::exists(std::string_view dos_path) const { return fs::exists(host(dos_path)); }

// Removing a file that is not there is no error; a directory must be empty.
void BbsFixture::remove(std::string_view dos_path) const { fs::remove(host(dos_path)); }

void BbsFixture::make_directory(std::string_view dos_path) const {
  fs::create_directories(host(dos_path));
}

std::vector<AreaRecord> BbsFixture::read_areas() const {
  return split_records<AreaRecord>(read(SYSTEM_PATH + std::string(AREA_FILE_NAME)));
}

std::vector<HdrRecord> BbsFixture::read_hdr(int area) const {
  return split_records<HdrRecord>(read(database_file_name(FILE_BASE_PATH, DatabaseKind::hdr, AreaNumber{area})));
}

std::vector<IdxRecord> BbsFixture::read_idx(int area) const {
  return split_records<IdxRecord>(read(database_file_name(FILE_BASE_PATH, DatabaseKind::idx, AreaNumber{area})));
}

// Returned as raw bytes, since descriptions vary in length and cannot be split by a record size as
// HDR and IDX are.
Bytes BbsFixture::read_txt(int area) const {
  return read(database_file_name(FILE_BASE_PATH, DatabaseKind::txt, AreaNumber{area}));
}

}  // namespace qx::testing
