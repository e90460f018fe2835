/*
 * Packs the requested areas one after another, prints a line for each and closes with a tally.
 * Areas named singly are checked before anything is prepared for writing, so a wrong number stops
 * the command early. A dry run takes the same path through pack_one_area, with the mode telling it
 * not to write.
 */
#include "tovask/scripted/pack_command.h"

#include <vector>

#include "tovask/number_text.h"
#include "tovask/scripted/area_pack.h"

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

std::vector<AreaNumber> areas_asked(const JobContext& job, const AreaRequest& request) {
  // A request for all areas is filled from the area table, starting at row 1 because row 0 is the
  // empty entry.
  if (!request.all) return request.areas;
  std::vector<AreaNumber> areas;
  for (int row = 1; row <= job.areas.area_count; ++row) areas.push_back(job.areas.row(row).area_number);
  return areas;
}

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
    // A dry run only mentions a waiting journal; prepare_to_write is left to the real run.
    mention_waiting_journal(job);
  } else if (const std::optional<int> refused = prepare_to_write(job)) {
    return *refused;
  }
  // Every pack works in the same two database directories.
  const auto pictures = job.bbs.files().hold_directory_pictures();
  PackTally tally;
  ProgressLine progress(job.streams);
  PackMode mode;
  mode.dry_run = command.dry_run;
  mode.every_area = command.pack_areas.all;
  for (AreaNumber area : areas) {
    const AreaPack result = pack_one_area(job, area, mode, progress);
    tally.count(result.verdict);
    job.streams.out << area_label(job, area) << result.text << '\n';
  }
  job.streams.out << counted(static_cast<uint64_t>(tally.packed), "area")
                  << (command.dry_run ? " would be packed, " : " packed, ") << tally.left
                  << " left as it was, " << tally.refused << " refused"
                  << (command.dry_run ? "; nothing was changed" : "") << '\n';
  // Only refusals spoil the ending: 3 packed and 2 left is still JOB_DONE, while a single refusal
  // makes it JOB_PARTLY_DONE.
  return tally.refused == 0 ? JOB_DONE : JOB_PARTLY_DONE;
}

}  // namespace qx::tovask
