/*
 * Names are packed into fixed arrays as records are read, then sorted so that equal names lie side
 * by side and each run shows which areas share a name. The path and text helpers word the notes,
 * here and for files with equal contents. Reporting empties the list, so it comes after the last
 * add.
 */
#include "tovask/check/check_names.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace qx::tovask {

PackedName packed_name(std::string_view name) {
  PackedName packed{};
  // The zero padding lets whole arrays be compared as names; anything past 12 characters is cut.
  std::memcpy(packed.data(), name.data(), std::min(name.size(), packed.size()));
  return packed;
}

std::string_view unpacked_name(const PackedName& name) {
  // A name of 12 characters, such as "FILENAME.EXT", has no zero after it, hence the bounded
  // length. The view points into `name`, which must outlive it.
  return {name.data(), strnlen(name.data(), name.size())};
}

std::string area_file_path(const std::vector<CheckedArea>& areas, int area, std::string_view name) {
  // The binary search needs `areas` in number order and `area` among them: the result is used
  // without a test for the end.
  const auto found = std::lower_bound(
      areas.begin(), areas.end(), area,
      [](const CheckedArea& checked, int number) { return checked.number < number; });
  return found->path + std::string(name);
}

std::string matching_record_text(uint64_t record, std::string_view relation, uint32_t area,
                                 uint64_t earlier_record, const std::string& earlier_path) {
  return std::string("record ")
      .append(std::to_string(record))
      .append(": ")
      .append(relation)
      .append(" Area ")
      .append(std::to_string(area))
      .append(", record ")
      .append(std::to_string(earlier_record))
      .append(": ")
      .append(earlier_path);
}

void NamesAcrossAreas::add(std::string_view upper, int area, uint64_t record) {
  named_.push_back(
      {packed_name(upper), static_cast<uint32_t>(area), static_cast<uint16_t>(record)});
}

void NamesAcrossAreas::report(const std::vector<CheckedArea>& areas, CheckReport& report) {
  const auto key = [](const Named& n) { return std::tie(n.name, n.area, n.record); };
  std::sort(named_.begin(), named_.end(),
            [&](const Named& a, const Named& b) { return key(a) < key(b); });
  // Runs of one name, first of all the lowest area's first record; the notes
  // go out in area and record order.
  std::vector<std::pair<const Named*, const Named*>> again;
  for (auto first = named_.begin(); first != named_.end();) {
    const auto end =
        std::find_if(first, named_.end(), [&](const Named& n) { return n.name != first->name; });
    for (auto n = first; n != end; ++n) {
      // The first test fails for the run's first element, so n - 1 stays inside the run. Areas 1,
      // 1, 2, 2, 4 give two notes, for the first 2 and for the 4, both naming the first record of
      // area 1.
      if (n->area != first->area && n->area != (n - 1)->area) again.emplace_back(&*n, &*first);
    }
    first = end;
  }
  std::sort(again.begin(), again.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first->area, a.first->record) < std::tie(b.first->area, b.first->record);
  });
  for (const auto& [named, first] : again) {
    const std::string_view name = unpacked_name(named->name);
    const int area = static_cast<int>(named->area);
    report.note(area, area_file_path(areas, area, name),
                matching_record_text(named->record, "also named by", first->area, first->record,
                                     area_file_path(areas, static_cast<int>(first->area), name)));
  }
  // Only now, since `again` and the name views point into named_.
  named_ = {};
}

}  // namespace qx::tovask
