/*
 * Builds the move and pack jobs that the sweeps interrupt, and compares the tree they leave with a
 * record taken beforehand. A scenario's prepare shapes the tree, take_before then reads it, run
 * does the job, and check_nothing_lost judges the result. That order matters: the deleted marks
 * and the foreign file planted by prepare must be there before the job, and the marks must be part
 * of the record. Moves are judged file by file across the area directories and databases, packs by
 * comparing whole databases with their unpacked and packed forms.
 */
#include "tovask/tests/move_scenarios.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/files/run_time_error.h"
#include "tovask/moves/pack.h"
#include "tovask/screens/move_files.h"
#include "tovask/screens/pack_screen.h"
#include "tovask/tests/script_run.h"

namespace qx::tovask::testing {
namespace {

namespace fs = std::filesystem;

// The foreign file that already has FILE2.ZIP's name in area 2's directory.
const Bytes FOREIGN = {'f', 'o', 'r', 'e', 'i', 'g', 'n'};

// The records write_deleted_records marks deleted, counted from 0.
const std::vector<size_t> UPLOADS_DELETED = {1, 3};
// The same list sets the marks and works out the expected packed database, so the two cannot drift
// apart. Indexes 2 and 6 are records 3 and 7 of area 2, which must therefore hold at least seven
// records.
const std::vector<size_t> DOWNLOADS_DELETED = {2, 6};

// The areas a file of area 1 may end up in, with their directories.
const std::vector<int> PLACES = {UPLOADS, DOWNLOADS, DRIVE_D, OTHER_FS};

// The bytes expected in a file: its name repeated up to its size, so 11 bytes of FILE1.ZIP are
// "FILE1.ZIPFI". Since the name is part of the content, a cut copy or another file's bytes under
// this name fail the comparison.
Bytes content_of(const FileDraft& draft) {
  Bytes bytes;
  for (int i = 0; i < draft.size; ++i) {
    bytes.push_back(static_cast<uint8_t>(draft.name[static_cast<size_t>(i) % draft.name.size()]));
  }
  return bytes;
}

// The record as it was, but for what a move may change: the flags other than
// the deleted mark, and where its description lies.
HdrRecord comparable(HdrRecord record) {
  record.set_flags(record.flags() & FILE_DELETED);
  record.set_description_offset(0);
  return record;
}

// Reads up to the zero byte or the end of the text, whichever comes first. An offset past the end
// gives an empty string, so a bad offset shows up as a failed comparison and not as a read out of
// range.
std::string description_at(const Bytes& txt, uint32_t offset) {
  std::string text;
  for (size_t i = offset; i < txt.size() && txt[i] != 0; ++i) text += static_cast<char>(txt[i]);
  return text;
}

// Finds the directories that hold the file, then the areas with a live record for it, and requires
// both lists to agree. The index k serves the drafts and the earlier HDR and IDX records alike, so
// area 1's records must have stood in the order of upload_files().
void check_file(MoveBbs& bbs, const Before& before, size_t k) {
  const FileDraft& draft = upload_files()[k];
  SCOPED_TRACE(draft.name);
  std::vector<int> holders;
  for (int area : PLACES) {
    const std::string path = MoveBbs::directory_of(area) + draft.name;
    if (!bbs.exists(path)) continue;
    const Bytes bytes = bbs.read(path);
    // The foreign file shares its name with a file of area 1. Counted as a holder, it would make
    // two directories for FILE2.ZIP although the move had rightly left that file in area 1.
    if (bytes == FOREIGN) continue;
    EXPECT_EQ(bytes, content_of(draft)) << path;
    EXPECT_EQ(bbs.files->file_time(path).value, before.dates.at(draft.name)) << path;
    holders.push_back(area);
  }
  ASSERT_EQ(holders.size(), 1u) << "directories holding the file";
  std::vector<int> owners;
  for (int area : PLACES) {
    const auto hdr = bbs.bbs.read_hdr(area);
    const auto idx = bbs.bbs.read_idx(area);
    for (size_t r = 0; r < hdr.size(); ++r) {
      // A record marked deleted may stay behind in the area the file has left, so it does not
      // count as an owner.
      if (hdr[r].file_name() != draft.name || (hdr[r].flags() & FILE_DELETED) != 0) continue;
      owners.push_back(area);
      EXPECT_EQ(comparable(hdr[r]), comparable(before.upload_hdr[k])) << "area " << area;
      // The IDX file may be shorter than the HDR file after a broken job, and idx[r] would then
      // read past its end.
      ASSERT_LT(r, idx.size());
      EXPECT_EQ(idx[r], before.upload_idx[k]) << "area " << area;
      EXPECT_EQ(description_at(bbs.bbs.read_txt(area), hdr[r].description_offset()),
                draft.description);
    }
  }
  // Both lists follow the order of PLACES, so they can be compared directly. Two live records in
  // one area fail as well: holders {2} against owners {2, 2}.
  EXPECT_EQ(owners, holders) << "areas with a live record";
}

void write_deleted_records(MoveBbs& bbs) {
  auto database = qx::testing::make_database(upload_files());
  database.hdr[UPLOADS_DELETED[0]].set_flags(FILE_DELETED);
  // The second record carries the free flag beside the deleted mark, so a pack meets both
  // combinations.
  database.hdr[UPLOADS_DELETED[1]].set_flags(FILE_DELETED | FILE_FREE);
  bbs.bbs.write_database(UPLOADS, database);
}

void write_deleted_records_in_two_areas(MoveBbs& bbs) {
  write_deleted_records(bbs);
  auto hdr = bbs.bbs.read_hdr(DOWNLOADS);
  for (size_t record : DOWNLOADS_DELETED) hdr[record].set_flags(FILE_DELETED);
  bbs.bbs.write_database(DOWNLOADS, hdr, bbs.bbs.read_idx(DOWNLOADS), bbs.bbs.read_txt(DOWNLOADS));
}

// The records of a packed area: those before the pack but the deleted ones.
template <typename Record>
std::vector<Record> without(const std::vector<Record>& records, std::vector<size_t> deleted) {
  // The indexes count the records before the pack. With {1, 3} deleted out of five, records 0, 2
  // and 4 are kept in that order.
  std::vector<Record> kept;
  for (size_t r = 0; r < records.size(); ++r) {
    if (std::ranges::find(deleted, r) == deleted.end()) kept.push_back(records[r]);
  }
  return kept;
}

enum class PackState { as_before, packed, neither };

PackState pack_state(MoveBbs& bbs, int area, const std::vector<HdrRecord>& hdr_before,
                     const std::vector<IdxRecord>& idx_before, const std::vector<size_t>& deleted) {
  const auto hdr = bbs.bbs.read_hdr(area);
  const auto idx = bbs.bbs.read_idx(area);
  // HDR and IDX are judged as a pair: a packed HDR beside an IDX that still has the deleted
  // records matches neither form.
  if (hdr == hdr_before && idx == idx_before) return PackState::as_before;
  if (hdr == without(hdr_before, deleted) && idx == without(idx_before, deleted)) {
    return PackState::packed;
  }
  return PackState::neither;
}

// Turns a bad exit code into the exception that MoveSweep::run counts as a stopped job. A run that
// gave no exit code also compares unequal to 0 and is thrown as -1.
void run_to_its_end(MoveBbs& bbs, std::vector<std::string> arguments) {
  const ScriptRun run = run_script(*bbs.process, std::move(arguments));
  if (run.exit_code != 0) throw Halt{run.exit_code.value_or(-1)};
}

void check_tidy(MoveBbs& bbs) {
  for (const char* name : {"C:\\QX\\Files.MVJ", "C:\\QX\\Files.MVT"}) {
    EXPECT_FALSE(bbs.exists(name)) << name;
  }
  // Walks the area numbers from first to last, so areas that are no target of a move are checked
  // for leftovers too.
  for (int area = UPLOADS; area <= OTHER_FS; ++area) {
    EXPECT_EQ(bbs.bbs.read_hdr(area).size(), bbs.bbs.read_idx(area).size()) << "area " << area;
    for (const char* kind : {"HDR", "IDX"}) {
      const std::string work =
          std::string("C:\\QX\\FDB\\") + kind + "\\FDB" + std::to_string(area) + ".$$$";
      EXPECT_FALSE(bbs.exists(work)) << work;
    }
  }
  // No partial copy: every name in an area directory is a file of area 1 or
  // the foreign file (checked whole above).
  for (int area : PLACES) {
    for (const auto& entry : fs::directory_iterator(bbs.host(MoveBbs::directory_of(area)))) {
      const std::string name = entry.path().filename().string();
      const bool known = std::any_of(upload_files().begin(), upload_files().end(),
                                     [&](const FileDraft& d) { return d.name == name; });
      EXPECT_TRUE(known) << entry.path();
    }
  }
}

}  // namespace

// The input is queued before the job starts, because move_tagged_files takes it from the scripted
// console and returns when the job is over.
void move_tagged(MoveBbs& bbs, const std::vector<std::string>& names, int target) {
  bbs.load(UPLOADS);
  bbs.tag(names);
  bbs.leave_list();
  bbs.bar_on(target);
  bbs.console.add({MouseEvent{}, 'x'});
  move_tagged_files(*bbs.state);
}

Scenario same_drive_move() {
  return {"same drive move",
          [](MoveBbs& bbs) { bbs.bbs.write("C:\\FILES\\DL\\FILE2.ZIP", FOREIGN); },
          [](MoveBbs& bbs) {
            move_tagged(bbs, {"FILE1.ZIP", "FILE2.ZIP", "FILE3.ZIP"}, DOWNLOADS);
          }};
}

Scenario copy_move() {
  return {"copy move", nullptr, [](MoveBbs& bbs) {
            move_tagged(bbs, {"FILE1.ZIP", "FILE3.ZIP"}, OTHER_FS);
          }};
}

// One run covers both kinds of move: FILE1.ZIP stays on drive C:, FILE3.ZIP goes to another file
// system.
Scenario marked_run() {
  return {"marked run", nullptr, [](MoveBbs& bbs) {
            bbs.load(UPLOADS);
            bbs.mark("FILE1.ZIP", DOWNLOADS);
            bbs.mark("FILE3.ZIP", OTHER_FS);
            bbs.console.add({MouseEvent{}, 'h'});
            marked_files_run(*bbs.state);
          }};
}

Scenario pack_with_deleted() {
  return {"pack", write_deleted_records,
          [](MoveBbs& bbs) { pack_area(*bbs.state, AreaNumber{UPLOADS}); }, Packs::area_one};
}

Scenario pack_batch() {
  return {"batch of packs", write_deleted_records_in_two_areas,
          [](MoveBbs& bbs) {
            // The order of this array is what Packs::two_areas_in_order checks, so the two must
            // change together.
            const AreaNumber areas[] = {AreaNumber{UPLOADS}, AreaNumber{DOWNLOADS}};
            PackWatcher watcher;
            (void)pack_databases(bbs.state->bbs, areas, watcher);
          },
          Packs::two_areas_in_order};
}

// Unlike the batch, this expects no order: area 2 packed with area 1 still as it was passes.
Scenario pack_all_script() {
  return {"/PACK ALL", write_deleted_records_in_two_areas,
          [](MoveBbs& bbs) { run_to_its_end(bbs, {"/PACK", "ALL"}); }, Packs::two_areas};
}

Scenario move_script() {
  return {"/MOVE to another file system", nullptr, [](MoveBbs& bbs) {
            // The area numbers are typed as a script would give them and must follow UPLOADS and
            // OTHER_FS. One name is in lower case and the other a pattern, so the matching of
            // arguments is part of the job.
            run_to_its_end(bbs, {"/MOVE", "1", "7", "file1.zip", "FILE3.*"});
          }};
}

Before take_before(MoveBbs& bbs) {
  Before before;
  for (const FileDraft& draft : upload_files()) {
    before.dates[draft.name] = bbs.files->file_time("C:\\FILES\\UP\\" + draft.name).value;
  }
  before.upload_hdr = bbs.bbs.read_hdr(UPLOADS);
  before.upload_idx = bbs.bbs.read_idx(UPLOADS);
  before.downloads_hdr = bbs.bbs.read_hdr(DOWNLOADS);
  before.downloads_idx = bbs.bbs.read_idx(DOWNLOADS);
  return before;
}

void check_nothing_lost(MoveBbs& bbs, const Scenario& scenario, const Before& before,
                        const std::string& where) {
  SCOPED_TRACE(std::string(scenario.name) + ", " + where);
  check_tidy(bbs);
  if (scenario.packs != Packs::nothing) {
    // Each database whole as it was, or packed.
    const PackState uploads =
        pack_state(bbs, UPLOADS, before.upload_hdr, before.upload_idx, UPLOADS_DELETED);
    EXPECT_NE(uploads, PackState::neither) << "area 1";
    if (scenario.packs == Packs::area_one) return;
    const PackState downloads =
        pack_state(bbs, DOWNLOADS, before.downloads_hdr, before.downloads_idx, DOWNLOADS_DELETED);
    EXPECT_NE(downloads, PackState::neither) << "area 2";
    // A stop between the two packs leaves area 1 packed and area 2 as before, which passes; the
    // reverse does not.
    if (scenario.packs == Packs::two_areas_in_order && downloads == PackState::packed) {
      EXPECT_EQ(uploads, PackState::packed);
    }
    return;
  }
  for (size_t k = 0; k < upload_files().size(); ++k) check_file(bbs, before, k);
  const auto downloads = bbs.bbs.read_hdr(DOWNLOADS);
  // std::equal below reads as many records from the new list as the old one has, so a shorter list
  // must end the check here.
  ASSERT_GE(downloads.size(), before.downloads_hdr.size());
  EXPECT_TRUE(
      std::equal(before.downloads_hdr.begin(), before.downloads_hdr.end(), downloads.begin()));
  // Among the jobs that move files, same_drive_move alone has a prepare, which here stands for the
  // planted foreign file. A new move with another kind of prepare needs its own condition.
  if (bbs.exists("C:\\FILES\\DL\\FILE2.ZIP") && scenario.prepare) {
    EXPECT_EQ(bbs.read("C:\\FILES\\DL\\FILE2.ZIP"), FOREIGN);
  }
}

std::vector<fs::path> bbs_files_of(const MoveBbs& bbs) {
  std::vector<fs::path> files = {bbs.bbs.host("C:\\QX\\CONFIG.QX"), bbs.bbs.host("C:\\QX\\Files.QX")};
  for (const char* kind : {"HDR", "IDX", "TXT"}) {
    const fs::path directory = bbs.bbs.host(std::string("C:\\QX\\FDB\\") + kind);
    for (const auto& entry : fs::directory_iterator(directory)) {
      // Working files ending in .$$$ are left out, since a job may rightly remove them.
      if (entry.path().extension() == std::string(".") + kind) files.push_back(entry.path());
    }
  }
  return files;
}

void expect_bbs_files_there(const std::vector<fs::path>& files, const std::string& point) {
  for (const fs::path& file : files) {
    EXPECT_TRUE(fs::is_regular_file(file)) << point << ": " << file << " is missing";
  }
}

std::map<std::string, Bytes> tree_snapshot(const MoveBbs& bbs) {
  std::map<std::string, Bytes> files;
  for (const fs::path& root : {bbs.bbs.tree.root(), bbs.memory_drive}) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file()) {
        // The root is cut from each key, so trees of two fixtures in different host directories
        // can be compared.
        files[entry.path().string().substr(root.string().size())] =
            qx::testing::read_file(entry.path());
      }
    }
  }
  return files;
}

}  // namespace qx::tovask::testing
