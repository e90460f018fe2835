#include "tovask/jobs/pack_command.h"

#include <algorithm>
#include <iterator>
#include <utility>
#include <variant>
#include <vector>

#include "tovask/jobs/area_pack.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

struct PackTally {
  int packed = 0;
  int left = 0;
  int refused = 0;

  void count(PackVerdict verdict) {
    (verdict == PackVerdict::packed ? packed : verdict == PackVerdict::left ? left : refused) += 1;
  }
};

// A range passes over the unused areas in it: a nightly "/PACK 1-40" is not
// refused for the gaps in the area list.
std::vector<AreaNumber> areas_asked(const JobContext& job, const AreaRequest& request) {
  std::vector<AreaNumber> areas;
  if (!request.all) {
    std::copy_if(request.areas.begin(), request.areas.end(), std::back_inserter(areas),
                 [&](AreaNumber area) { return job.named_area(area) != nullptr; });
    return areas;
  }
  for (int row = 1; row <= job.areas.area_count; ++row) areas.push_back(job.areas.row(row).area_number);
  return areas;
}

// Areas packed together share the flushes of their journal and directories;
// their working files are on disk at once, so a batch takes at most this many
// areas and this much of their databases.
constexpr size_t BATCH_AREAS = 64;
constexpr uint64_t BATCH_BYTES = uint64_t{64} << 20;

// The lines of the areas assessed since the last batch, in order, some of
// them still to be packed.
class PackWindow {
 public:
  PackWindow(JobContext& job, PackTally& tally, ProgressLine& progress)
      : job_(job), tally_(tally), progress_(progress) {}

  void add(AreaNumber area, std::variant<AreaPack, AreaToPack> assessed) {
    places_ += 1;
    if (auto* to_pack = std::get_if<AreaToPack>(&assessed)) {
      to_pack->place = places_;
      const uint64_t bytes = to_pack->records * (HDR_RECORD_SIZE + IDX_RECORD_SIZE);
      if (!batch_.empty() && (batch_.size() == BATCH_AREAS || batch_bytes_ + bytes > BATCH_BYTES)) {
        finish();
      }
      batch_.push_back(*to_pack);
      batch_bytes_ += bytes;
    }
    lines_.emplace_back(area, std::move(assessed));
  }

  // Packs the batch, then writes every line held.
  void finish() {
    const std::vector<AreaPack> packed = batch_.empty() ? std::vector<AreaPack>{}
                                                        : pack_areas(job_, batch_, progress_);
    size_t next_packed = 0;
    for (const auto& [area, assessed] : lines_) {
      const auto* settled = std::get_if<AreaPack>(&assessed);
      const AreaPack& result = settled ? *settled : packed[next_packed++];
      tally_.count(result.verdict);
      const std::string line = area_label(job_, area) + result.text;
      if (result.verdict == PackVerdict::refused) {
        job_.streams.problem(line);
      } else {
        job_.streams.out << line << '\n';
      }
    }
    lines_.clear();
    batch_.clear();
    batch_bytes_ = 0;
  }

 private:
  JobContext& job_;
  PackTally& tally_;
  ProgressLine& progress_;
  std::vector<std::pair<AreaNumber, std::variant<AreaPack, AreaToPack>>> lines_;
  std::vector<AreaToPack> batch_;
  uint64_t batch_bytes_ = 0;
  uint64_t places_ = 0;  // areas added so far
};

}  // namespace

int run_pack_command(JobContext& job, const ScriptedCommand& command) {
  const std::vector<AreaNumber> areas = areas_asked(job, command.pack_areas);
  // A single area named on its own must be in use; a range may pass unused ones.
  for (AreaNumber area : command.pack_areas.single_areas) {
    if (job.named_area(area) == nullptr) {
      return refuse_unused_area(job, ScriptedSwitch::pack, area);
    }
  }
  if (command.dry_run) {
    mention_waiting_journal(job);
  } else if (const std::optional<int> refused = prepare_to_write(job)) {
    return *refused;
  }
  // Every pack works in the same two database directories.
  const auto pictures = job.bbs.files().hold_directory_pictures();
  PackTally tally;
  ProgressLine progress(job.streams);
  progress.set_total(areas.size());
  PackMode mode;
  mode.dry_run = command.dry_run;
  mode.every_area = command.pack_areas.all;
  PackWindow window(job, tally, progress);
  for (AreaNumber area : areas) window.add(area, assess_area(job, area, mode));
  window.finish();
  job.streams.out << counted(static_cast<uint64_t>(tally.packed), "area")
                  << (command.dry_run ? " would be packed, " : " packed, ") << tally.left
                  << " left as it was, " << tally.refused << " refused"
                  << (command.dry_run ? "; nothing was changed" : "") << '\n';
  return tally.refused == 0 ? JOB_DONE : JOB_PARTLY_DONE;
}

}  // namespace qx::tovask
