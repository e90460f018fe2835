// The sample BBS writer: CONFIG.QX, FILES.QX, and per area its directory of
// small real files and its HDR/IDX/TXT database, all through the DOS file
// services and the record types of the data library.
#include "tools/sample_bbs.h"

#include <span>

#include "common/config.h"
#include "platform/files/checked_steps.h"
#include "platform/files/dos_date.h"
#include "platform/files/dos_path.h"
#include "platform/files/file_system.h"
#include "platform/files/run_time_error.h"
#include "tools/bbs_writer.h"
#include "tools/sample_content.h"

namespace qx::sample {

namespace {

namespace fs = std::filesystem;

// The host directory of each drive is named by its letter.
constexpr char DRIVE_LETTERS[] = {'c', 'd', 'e'};

const std::string SYSTEM_PATH = "C:\\QX\\";
const std::string FILE_BASE_PATH = "C:\\QX\\FDB\\";

// The date the board's own files carry, so two runs give the same tree.
constexpr uint32_t BOARD_FILE_DATE = pack_dos_date_time({1996, 6, 1, 12, 0, 0});

// Writes a whole file of bytes, creating its directories on the host side.
void write_bytes(FileSystem& files, const std::string& path, std::span<const uint8_t> bytes,
                 uint32_t dos_time = BOARD_FILE_DATE) {
  fs::create_directories(fs::path(files.host_path(path)).parent_path());
  DosResult<DosFile> created = files.create(path, 1);
  check(created.code, "create", path);
  const DosResult<size_t> written = created.value.block_write(bytes);
  check(written.ok() && written.value == bytes.size() ? DOS_OK : DOS_DISK_WRITE_ERROR, "write",
        path);
  close_checked(created.value);
  check(files.set_file_time(path, dos_time), "set time", path);
}

ConfigRecord sample_config() {
  ConfigRecord config;
  config.set_file_base_path(FILE_BASE_PATH);
  config.set_archive_extension(1, "ZIP");
  config.set_archive_extension(2, "ARJ");
  config.set_archive_extension(4, "LZH");
  config.set_archive_extension(5, "PAK");
  return config;
}

// The sample's rules for what its table does not say: the sysop's areas (group
// 0) are closed to callers and keep their files, group 2 moves its old files
// to area 25, and area 15 asks for a password.
AreaRecord area_record(const SampleArea& sample, int area) {
  if (sample.name.empty()) return AreaRecord{};  // the blank record of an unused area
  const bool sysop = sample.group == 0;
  const AreaDraft draft{
      .name = sample.name,
      .path = sample.path,
      .group = sample.group,
      .alt_groups = sample.alt_groups,
      .attributes = sample.attributes,
      .attributes2 = sample.attributes2,
      .password = area == 15 ? "SYSOP" : "",
      .upload_security = 20,
      .download_security = static_cast<uint16_t>(sysop ? 100 : 10),
      .list_security = static_cast<uint16_t>(sysop ? 100 : 5),
      .kill_days_by_age = static_cast<uint16_t>(sysop ? 0 : 365),
      .move_old_files_area = static_cast<uint16_t>(sample.group == 2 ? 25 : 0),
      .cdrom_media_device = static_cast<uint8_t>((sample.attributes & AREA_ON_CDROM) ? 1 : 0)};
  return sample::area_record(draft, AreaRecord{});
}

// A file's bytes: its name and description over and over, to its size.
std::vector<uint8_t> file_content(const FileDraft& file) {
  const std::string text = file.name + "\r\n" + file.description + "\r\n";
  std::vector<uint8_t> bytes(static_cast<size_t>(file.size));
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<uint8_t>(text[i % text.size()]);
  return bytes;
}

// The IDX record is not interpreted by the programs; it carries the file's
// name here so a mismatched pair is easy to see.
IdxRecord idx_record(const FileDraft& file, int) {
  IdxRecord idx;
  idx.bytes[0] = static_cast<uint8_t>(file.name.size());
  std::copy(file.name.begin(), file.name.end(), idx.bytes.begin() + 1);
  return idx;
}

void write_area(FileSystem& files, int area, const SampleArea& sample) {
  const std::string directory = with_trailing_backslash(sample.path);
  fs::create_directories(files.host_path(directory));
  const std::vector<FileDraft> drafts = sample_files(area, sample);
  for (const FileDraft& file : drafts) {
    if (file.on_disk) write_bytes(files, directory + file.name, file_content(file), file.file_date);
  }
  write_database(FILE_BASE_PATH, area, make_database(drafts, {HdrRecord{}, idx_record}),
                 [&](const std::string& path, std::span<const uint8_t> bytes) {
                   write_bytes(files, path, bytes);
                 });
}

}  // namespace

DriveMap sample_drives(const fs::path& root) {
  DriveMap drives;
  for (const char letter : DRIVE_LETTERS)
    drives.set(letter, (root / std::string(1, letter)).string());
  return drives;
}

void write_sample_bbs(const fs::path& root) {
  const fs::path absolute = fs::absolute(root);
  const DriveMap drives = sample_drives(absolute);
  for (const char letter : DRIVE_LETTERS) fs::create_directories(drives.root(letter));
  FileSystem files(drives, drives.root('C'));
  write_bytes(files, SYSTEM_PATH + "CONFIG.QX", sample_config().bytes);
  std::vector<AreaRecord> records;
  const std::vector<SampleArea>& areas = sample_areas();
  for (size_t i = 0; i < areas.size(); ++i) {
    const int area = static_cast<int>(i + 1);
    records.push_back(area_record(areas[i], area));
    if (!areas[i].name.empty()) write_area(files, area, areas[i]);
  }
  write_bytes(files, SYSTEM_PATH + std::string(AREA_FILE_NAME), records_bytes(records));
}

std::string sample_bbs_settings(const fs::path& root) {
  const std::string base = fs::absolute(root).lexically_normal().string();
  return "export QX_DRIVES=\"" + sample_drives(base).text() + "\"\n" + "export QX='C:\\QX'\n" +
         "cd " + base + "/c/QX\n";
}

}  // namespace qx::sample
