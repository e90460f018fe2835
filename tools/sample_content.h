// What the sample BBS holds: its file areas and the files of each, as plain
// tables. Everything is fixed (no randomness, fixed dates), so two runs write
// the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace qx::sample {

struct SampleArea {
  std::string name;  // CP437; empty = an unused record
  std::string path;  // DOS path of the area's directory
  uint16_t group = 0;
  std::array<uint16_t, 3> alt_groups{};
  uint8_t attributes = 0;
  uint8_t attributes2 = 0;
  int file_count = 0;  // records in the area's database
};

struct SampleFile {
  std::string name;  // empty = an unused HDR record
  std::string description;
  int32_t size = 0;
  uint8_t flags = 0;
  uint16_t download_count = 0;
  uint32_t upload_date = 0;  // DOS packed
  uint32_t file_date = 0;
  bool on_disk = true;  // whether the file itself is in the area's directory
};

// The areas in FILES.QX order (area n = element n - 1).
const std::vector<SampleArea>& sample_areas();
// The database records of area n, in HDR order.
std::vector<SampleFile> sample_files(int area, const SampleArea& draft);

}  // namespace qx::sample
