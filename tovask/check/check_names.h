// File names given by the records of more than one area. Two areas that name
// one file (a directory they share) lose it together when either moves or
// deletes it, and a file cannot move between two areas that both hold its
// name. Every sound name the records give is kept in a few bytes (a plain DOS
// name has at most 12 characters) and sorted once all areas are read: the
// only thing the check keeps of every record.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string_view>
#include <vector>

#include "tovask/check/check_areas.h"
#include "tovask/check/check_report.h"

namespace qx::tovask {

// The upper-cased plain DOS name, padded with zero bytes.
using PackedName = std::array<char, 12>;
PackedName packed_name(std::string_view name);
std::string_view unpacked_name(const PackedName& name);

class NamesAcrossAreas {
 public:
  // `upper` is a plain DOS name, upper-cased.
  void add(std::string_view upper, int area, uint64_t record);
  // A note, for each area's first record that gives a name an area before it
  // gave, naming the first area's record and file. `areas` are the named areas
  // in area order, whose paths make the file's.
  void report(const std::vector<CheckedArea>& areas, CheckReport& report);

 private:
  struct Named {
    PackedName name;
    uint32_t area;
    uint16_t record;  // an HDR file holds at most 65535 records
  };
  // In blocks: a million names grow it without a copy of them all.
  std::deque<Named> named_;
};

// The DOS path of a file an area's record names, for a note about it.
std::string area_file_path(const std::vector<CheckedArea>& areas, int area, std::string_view name);
// A note about a record and the earlier one it matches:
// "record 3: <relation> Area 1, record 1: C:\FILES\UTIL\PKZIP.EXE".
std::string matching_record_text(uint64_t record, std::string_view relation, uint32_t area,
                                 uint64_t earlier_record, const std::string& earlier_path);

}  // namespace qx::tovask
