// The jobs that the crash and fault sweeps interrupt, and the check that
// nothing was lost once a start of tovask has dealt with what was left:
// every file of area 1 whole, with its date, in exactly one directory; exactly
// one record not marked deleted for it, in the area of that directory, with its
// IDX record and description; every area's HDR and IDX files of one length; no
// journal, working file or partial copy left.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <filesystem>
#include <vector>

#include "tovask/tests/move_fixture.h"

namespace qx::tovask::testing {

// What a job that moves no file may leave: area 1 packed or as it was; with
// two areas, area 2 too; packed in order, area 2 never before area 1.
enum class Packs { nothing, area_one, two_areas, two_areas_in_order };

struct Scenario {
  const char* name;
  std::function<void(MoveBbs&)> prepare;  // before the run: the tree
  std::function<void(MoveBbs&)> run;      // the job, as the operator starts it
  Packs packs = Packs::nothing;           // not nothing: no file moves
};

// The files of area 1 with these names tagged and moved to `target` from the
// screens, as the operator does it (the key at the end answers the pack's).
void move_tagged(MoveBbs& bbs, const std::vector<std::string>& names, int target);

// Three tagged files to area 2 on the same drive, one of them there already.
Scenario same_drive_move();
// Two tagged files copied to the tmpfs of F:.
Scenario copy_move();
// Two files with individual areas (area 2 and F:).
Scenario marked_run();
// P on area 1, whose records 2 and 4 are marked deleted.
Scenario pack_with_deleted();

// Areas 1 and 2 packed as one batch, with area 2's records 3 and 7 marked
// deleted too.
Scenario pack_batch();

// The jobs for scripts: /PACK ALL with the records of pack_batch marked
// deleted, and /MOVE of two files of area 1 to the tmpfs of F:. A run that
// does not end with exit code 0 stops as a halt does.
Scenario pack_all_script();
Scenario move_script();

// What the tree held before the job, to check against afterwards.
struct Before {
  std::map<std::string, uint32_t> dates;  // DOS date of each file of area 1
  std::vector<HdrRecord> upload_hdr;
  std::vector<IdxRecord> upload_idx;
  std::vector<HdrRecord> downloads_hdr;  // area 2's records, which a move only appends to
  std::vector<IdxRecord> downloads_idx;
};
Before take_before(MoveBbs& bbs);

// The invariants of the header, with gtest failures naming `where`.
void check_nothing_lost(MoveBbs& bbs, const Scenario& scenario, const Before& before,
                        const std::string& where);

// FILES.QX, CONFIG.QX and every database file of the tree as it is.
std::vector<std::filesystem::path> bbs_files_of(const MoveBbs& bbs);
// Each of them there, as a BBS that reads its files at this moment finds them
// (old or new: a job publishes by a rename over a file, never by removing it
// first), with gtest failures naming `point`.
void expect_bbs_files_there(const std::vector<std::filesystem::path>& files,
                            const std::string& point);

// Every file under the fixture's drives: path -> bytes.
std::map<std::string, Bytes> tree_snapshot(const MoveBbs& bbs);

}  // namespace qx::tovask::testing
