// What the sample BBS holds: its file areas and the files of each, as plain
// tables. Everything is fixed (no randomness, fixed dates), so two runs write
// the same bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/bbs_writer.h"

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

// The areas in FILES.QX order (area n = element n - 1).
const std::vector<SampleArea>& sample_areas();
// The database records of area n, in HDR order.
std::vector<FileDraft> sample_files(int area, const SampleArea& draft);

}  // namespace qx::sample
