// The file list of one area: a row for each used HDR record (file_entry_of below; the screens load them),
// each row keeping the number of the record it came from (a RecordNumber,
// counted over all records of the area's HDR file, used or not).
//
// The counts the screens show are computed from the rows, never kept beside
// them.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/hdr_record.h"
#include "common/numbers.h"
#include "tovask/tables/area_drive.h"
#include "tovask/tables/area_table.h"

namespace qx::tovask {

inline constexpr int FILE_TABLE_ROWS = 1000;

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

// How many files are to be moved and how big they are, in all and per drive
// of the files given an individual area.
struct TagTotals {
  int tagged_count = 0;
  int64_t tagged_size = 0;
  DriveTable<int> drive_tagged_files{};
  DriveTable<int64_t> drive_tagged_size{};
};

struct FileList {
  // Rows 1 to FILE_TABLE_ROWS; row 0 is never used.
  std::array<FileEntry, FILE_TABLE_ROWS + 1> file_table{};
  AreaNumber loaded_area = AreaNumber::none;  // the area whose list file_table holds
  // The area had more used records than the table holds; the first ones are loaded.
  bool files_cut_off = false;
  // Clearing the tags, and the end of a run of marked files, leave the totals
  // at 0 though rows may keep their individual areas; those count again once
  // the list is shown (or loaded) again.
  bool individual_areas_counted = true;

  FileEntry& row(int n) { return file_table.at(static_cast<size_t>(n)); }
  const FileEntry& row(int n) const { return file_table.at(static_cast<size_t>(n)); }
  // The filled rows and their bytes.
  int files_loaded() const;
  int64_t files_loaded_size() const;
  // A row with an individual area counts once, tagged or not, and on its
  // area's drive when that drive is one of C: to Z:.
  TagTotals tag_totals(const AreaTable& areas) const;
};

// The file list's row for a used HDR record, which is record `number` of its file.
FileEntry file_entry_of(const HdrRecord& record, RecordNumber number);

}  // namespace qx::tovask
