/*
 * Decides whether an area needs a pack, packs those that do, and gives each its verdict and text.
 * assess_area reads the HDR file and either settles the area's line or yields an AreaToPack;
 * pack_areas takes those as one job and goes area by area when that job throws. pack_one_area
 * chains the two. The counts taken by the assessment travel with the AreaToPack, because they are
 * still needed for the line of an area that was published before the failure.
 */
#include "tovask/jobs/area_pack.h"

#include <algorithm>

#include "platform/console/cp437.h"
#include "platform/files/run_time_error.h"
#include "tovask/moves/pack.h"
#include "tovask/moves/recovery.h"
#include "tovask/tables/number_text.h"
#include "tovask/jobs/hdr_scan.h"

namespace qx::tovask {
namespace {

// "Area 523 (17 of 40)  42%".
class PackProgress : public PackWatcher {
 public:
  PackProgress(ProgressLine& line, std::span<const AreaToPack> areas) : line_(line), areas_(areas) {}
  // Builds the label once per area and percent reuses it at each redraw, so started has to come
  // before percent. An area outside the span, or an empty place text, leaves the brackets out.
  void started(AreaNumber area) override {
    label_ = "Area " + std::to_string(value_of(area));
    const auto packed = std::find_if(areas_.begin(), areas_.end(),
                                     [&](const AreaToPack& each) { return each.area == area; });
    const std::string place = packed == areas_.end() ? "" : place_among(packed->place, line_);
    if (!place.empty()) label_ += " (" + place + ")";
  }
  void percent(const std::string& text) override { line_.show(label_ + "  " + text + "%"); }

 private:
  ProgressLine& line_;
  std::span<const AreaToPack> areas_;
  std::string label_;
};

// For a missing file only the part of `where` after its first space is shown: "read F1.HDR" gives
// "F1.HDR". Without a space, find returns npos, npos + 1 wraps to 0 and the whole text is used.
std::string refusal_of(const HdrScan& scan) {
  if (scan.code == DOS_FILE_NOT_FOUND || scan.code == DOS_PATH_NOT_FOUND) {
    return "no HDR file " + scan.where.substr(scan.where.find(' ') + 1);
  }
  return "error " + std::to_string(scan.code) + " at " + scan.where;
}

std::string counts_text(uint64_t kept, uint64_t dropped) {
  return counted(kept, "record") + " kept, " + std::to_string(dropped) + " dropped";
}

AreaPack packed(uint64_t records, uint64_t dropped) {
  return {PackVerdict::packed, "packed: " + counts_text(records - dropped, dropped)};
}

AreaPack line_of(AreaNumber area, const PackResult& result) {
  if (result.busy) return {PackVerdict::refused, busy_area_text(area)};
  // packed wants the count from before the pack, so the dropped records are added to the kept ones
  // here and taken off again there.
  AreaPack line = packed(result.kept + result.renumbering.dropped_count(),
                         result.renumbering.dropped_count());
  if (const std::string late = late_writes_text(result); !late.empty()) line.text += "; " + late;
  return line;
}

}  // namespace

std::variant<AreaPack, AreaToPack> assess_area(JobContext& job, AreaNumber area, PackMode mode) {
  const AreaEntry* entry = job.named_area(area);
  if (entry == nullptr) return AreaPack{PackVerdict::refused, "refused: not in use"};
  // ALL asks for the areas that can be packed: a CD-ROM or an area without a
  // database yet is no refusal there.
  const PackVerdict cannot = mode.every_area ? PackVerdict::left : PackVerdict::refused;
  const std::string cannot_text = mode.every_area ? "left as it was: " : "refused: ";
  if (entry->cd_rom) return AreaPack{cannot, cannot_text + "on a CD-ROM"};
  // Starts with the records a simulated move would mark, which carry no flag on disk yet. With
  // also_dropped 2 and 3 marked records among 50, the dry run says 45 kept, 5 dropped.
  uint64_t deleted = mode.also_dropped;
  const HdrScan scan = scan_hdr_records(job.bbs, area, [&](const HdrRecord& record, RecordNumber) {
    if ((record.flags() & FILE_DELETED) != 0) deleted += 1;
  });
  if (!scan.ok()) {
    // Only a missing file or path follows the mode. Another read error is refused under ALL as
    // well, so it is not passed off as an area left alone.
    const bool no_database = scan.code == DOS_FILE_NOT_FOUND || scan.code == DOS_PATH_NOT_FOUND;
    if (no_database) return AreaPack{cannot, cannot_text + refusal_of(scan)};
    return AreaPack{PackVerdict::refused, "refused: " + refusal_of(scan)};
  }
  if (deleted == 0) return AreaPack{PackVerdict::left, "left as it was: no deleted records"};
  // The pack drops the deleted records and keeps every other one, used or not.
  if (mode.dry_run) {
    return AreaPack{PackVerdict::packed,
                    "would be packed: " + counts_text(scan.records - deleted, deleted)};
  }
  // place keeps its default 0, since one area's assessment does not see the list it is numbered
  // in.
  return AreaToPack{area, scan.records, deleted};
}

std::vector<AreaPack> pack_areas(JobContext& job, std::span<const AreaToPack> areas,
                                 ProgressLine& progress) {
  std::vector<AreaNumber> numbers;
  for (const AreaToPack& area : areas) numbers.push_back(area.area);
  std::vector<AreaPack> lines;
  try {
    PackProgress watcher(progress, areas);
    const std::vector<PackResult> results = pack_databases(job.bbs, numbers, watcher);
    progress.clear();
    // Results are matched to areas by position, so numbers must keep the order of areas.
    for (size_t i = 0; i < areas.size(); ++i) lines.push_back(line_of(areas[i].area, results[i]));
    return lines;
  } catch (const RunTimeError& stop) {
    progress.clear();
    // The pack's journal is finished at once, as the next start would: the
    // working files go, or a pack that was publishing is published.
    const JobRecovery recovery = finish_interrupted_job(job.bbs);
    // A single area ends the recursion: the error becomes its line. With several, the error may
    // belong to another area, so each is looked at again below.
    if (areas.size() == 1) {
      std::string text = "refused: error " + std::to_string(stop.code) + " at " + stop.where;
      if (recovery.outcome != JobRecovery::none) text += "; " + recovery.line;
      return {{PackVerdict::refused, text}};
    }
  }
  // A published area has no deleted record left; the others go one by one.
  for (const AreaToPack& area : areas) {
    // The default mode leaves every_area off, so `left` can only mean that no marked record
    // remains. The area had some before, so its pack was published, and the earlier counts give
    // its line.
    const auto now = assess_area(job, area.area, {});
    const auto* settled = std::get_if<AreaPack>(&now);
    if (settled && settled->verdict == PackVerdict::left) {
      lines.push_back(packed(area.records, area.deleted));
    } else {
      // With a span of one the nested call returns exactly one line, packed or refused, so the
      // recursion goes one level deep and front() has something to read.
      lines.push_back(pack_areas(job, std::span(&area, 1), progress).front());
    }
  }
  return lines;
}

AreaPack pack_one_area(JobContext& job, AreaNumber area, PackMode mode, ProgressLine& progress) {
  const auto assessed = assess_area(job, area, mode);
  if (const auto* settled = std::get_if<AreaPack>(&assessed)) return *settled;
  // The span points into assessed, which therefore has to stay alive until pack_areas returns.
  return pack_areas(job, std::span(&std::get<AreaToPack>(assessed), 1), progress).front();
}

std::string area_label(const JobContext& job, AreaNumber area) {
  std::string label = "Area " + std::to_string(value_of(area)) + "  ";
  // Names are CP437 bytes on the BBS; the line shows them as UTF-8.
  if (const AreaEntry* entry = job.named_area(area)) label += cp437_to_utf8(entry->area_name) + "  ";
  return label;
}

}  // namespace qx::tovask
