// The whole state of one tovask run: the area table read from FILES.QX at start,
// the file list of one area (file_table), the tag totals, the two list windows,
// the move's source and target, and the file database's working storage. Nothing
// of the program lives outside this struct, so a test can run tovask twice in
// one process.
//
// Three kinds of number meet here and are kept apart: an AreaNumber (an area's
// place in FILES.QX, also the number in its database file names), a row of
// area_table or file_table (1-based places in those tables, plain ints named
// ..._row), and an HDR record number (RecordNumber, counted over all records of
// the area's HDR file, used or not).
#pragma once

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/area_record.h"
#include "common/file_database.h"
#include "common/numbers.h"
#include "platform/console/console.h"
#include "platform/console/list_window.h"
#include "platform/files/process.h"
#include "textui/text_ui.h"

namespace qx::tovask {

inline constexpr int FILE_TABLE_ROWS = 1000;
inline constexpr size_t AREA_NAME_CAPACITY = 30;
inline constexpr size_t PATH_CAPACITY = 79;
inline constexpr int64_t ROOM_MARGIN = 100000;
inline constexpr int DESCRIPTION_SHOWN_MAX = 559;
// The per-drive tables cover C: (3) to Z: (26).
inline constexpr int FIRST_TABLE_DRIVE = 3;
inline constexpr int LAST_TABLE_DRIVE = 26;

// One named area of FILES.QX.
struct AreaEntry {
  std::string area_name;  // the first 30 characters of the record's name
  AreaNumber area_number = AreaNumber::none;
  bool area_mark = false;
  // The upper-cased first character of the record's file_path when it is a
  // letter, else '?' (an empty path, a path without a drive letter).
  char drive_letter = '?';
  bool cd_rom = false;

  bool filled() const { return !area_name.empty(); }
  // 1 = A: ... 26 = Z:; 0 when drive_letter is not a letter.
  int drive() const { return drive_letter == '?' ? 0 : drive_letter - 'A' + 1; }
  // Only areas on C: to Z: have a place in the per-drive tables.
  bool on_table_drive() const {
    return drive() >= FIRST_TABLE_DRIVE && drive() <= LAST_TABLE_DRIVE;
  }
};

// One file of the loaded area.
struct FileEntry {
  std::string file_name;  // in capitals (a-z only); empty: an empty row
  RecordNumber hdr_record = RecordNumber::none;
  bool tagged = false;
  uint8_t flags = 0;
  AreaNumber move_to_area = AreaNumber::none;  // the file's individual area
  uint16_t download_count = 0;
  uint32_t file_date = 0;
  uint32_t upload_date = 0;
  uint32_t description_offset = 0;
  int32_t file_size = 0;

  bool empty() const { return file_name.empty(); }
};

// Indexed by drive number; only FIRST_TABLE_DRIVE to LAST_TABLE_DRIVE are used.
template <typename T>
using DriveTable = std::array<T, LAST_TABLE_DRIVE + 1>;

struct TovaskState {
  TovaskState(Console& console_in, Process& process_in)
      : console(console_in), process(process_in), ui(console_in), db(process_in.files, {}) {}

  Console& console;
  Process& process;
  TextUi ui;
  std::string system_path;  // QX with a backslash
  // The file base path (from CONFIG.QX) and the working storage of the record
  // operations; its 32000-byte description_buffer is also the copy's block buffer.
  FileDatabase db;

  // Rows 1 to area_count are filled, in FILES.QX order; row 0 is never used.
  std::array<AreaEntry, MAX_AREAS + 1> area_table{};
  int area_count = 0;
  std::bitset<LAST_TABLE_DRIVE + 1> drives_in_use;

  // Rows 1 to FILE_TABLE_ROWS; row 0 is never used.
  std::array<FileEntry, FILE_TABLE_ROWS + 1> file_table{};
  int files_loaded = 0;
  int64_t files_loaded_size = 0;
  // The area had more used records than the table holds; the first ones are loaded.
  bool files_cut_off = false;
  int tagged_count = 0;
  int64_t tagged_size = 0;
  DriveTable<int> drive_tagged_files{};
  DriveTable<int64_t> drive_tagged_size{};

  AreaNumber loaded_area = AreaNumber::none;  // the area whose list file_table holds
  AreaNumber source_area = AreaNumber::none;
  AreaNumber target_area = AreaNumber::none;
  std::string source_path;  // file_path of the areas, each ending with a backslash
  std::string target_path;
  bool target_is_source = false;

  // The picker on screen rows 2-21 with the bar on row 12, the file list on
  // rows 2-11 with the bar on row 7.
  ListWindow picker{.lines = 20, .bar_offset = 10, .top = 1};
  ListWindow file_list{.lines = 10, .bar_offset = 5, .top = 1};

  // Stands in for the file services' free space of a drive when set: a test's
  // small or missing disk, since a host file system cannot be made to order.
  std::function<int64_t(int drive)> free_space_override;

  FileSystem& files() { return process.files; }
  // Free bytes on a drive (1 = A:); -1 when it is missing.
  int64_t drive_free_space(int drive) const {
    return free_space_override ? free_space_override(drive) : process.files.free_space(drive);
  }
  // A file of the Quorvex system directory, such as FILES.QX.
  std::string system_file(std::string_view name) const { return system_path + std::string(name); }
  // The row under the picker's bar, kept inside the filled rows (0, an empty
  // entry, when the table is empty).
  int picker_bar_row() const { return std::clamp(picker.bar_row(), 0, area_count); }
  AreaEntry& bar_area() { return area_table.at(static_cast<size_t>(picker_bar_row())); }
};

}  // namespace qx::tovask
