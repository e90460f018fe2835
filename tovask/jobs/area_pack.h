// The packs of the jobs for scripts, with the words of each area's line: /PACK
// packs the areas asked for, several under one journal, /MOVE the area the
// files left. An area without records marked deleted is left as it was; a pack
// that fails is finished at once as the next start would finish it (the
// working files go, or a pack that was publishing is published), and the line
// says why.
#pragma once

#include <span>
#include <string>
#include <variant>
#include <vector>

#include "tovask/jobs/job_context.h"
#include "tovask/jobs/progress_line.h"

namespace qx::tovask {

enum class PackVerdict { packed, left, refused };

struct AreaPack {
  PackVerdict verdict = PackVerdict::left;
  std::string text;  // "packed: 120 records kept, 4 dropped", "refused: on a CD-ROM" ...
};

struct PackMode {
  bool dry_run = false;  // the area is read and nothing is written
  // A dry run of a move: records the move would mark deleted first.
  uint64_t also_dropped = 0;
  // /PACK ALL: an area on a CD-ROM or without an HDR file is left as it was,
  // not refused.
  bool every_area = false;
};

// An area with records marked deleted, as its HDR file was read.
struct AreaToPack {
  AreaNumber area = AreaNumber::none;
  uint64_t records = 0;  // in the HDR file, used or not
  uint64_t deleted = 0;
  uint64_t place = 0;    // among the areas the job packs, from 1: the progress line's
};

// The area's line when it needs no pack (or cannot have one, or in a dry
// run), else the area to pack. Reads only.
std::variant<AreaPack, AreaToPack> assess_area(JobContext& job, AreaNumber area, PackMode mode);

// Packs the areas (all different) under one journal and gives each its line,
// in order. When that fails, its journal is finished, and each area the
// finishing left unpacked is packed on its own, so the line of a failure
// names its own area.
std::vector<AreaPack> pack_areas(JobContext& job, std::span<const AreaToPack> areas,
                                 ProgressLine& progress);

AreaPack pack_one_area(JobContext& job, AreaNumber area, PackMode mode, ProgressLine& progress);

// "Area 3  New Uploads  ": the start of an area's line (the name only for an
// area in use).
std::string area_label(const JobContext& job, AreaNumber area);

}  // namespace qx::tovask
