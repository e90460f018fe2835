// The pack beside a BBS that stays online: a node uploads into the area and
// raises download counts, without a lock, while /PACK 1, /PACK ALL, P in the
// picker and the pack at the end of a move run. Afterwards every upload is
// there once with its own IDX record and description, every last count the
// node wrote is kept, nothing of the pack is left, and tovask starts again.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <utility>

#include "tests/support/online_node.h"
#include "tovask/moves/move_journal.h"
#include "tovask/moves/pack.h"
#include "tovask/moves/pack_late_writes.h"
#include "tovask/moves/pack_snapshot.h"
#include "tovask/moves/pack_working.h"
#include "tovask/moves/recovery.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tests/script_run.h"
#include "tovask/tovask.h"

namespace qx::tovask::testing {
namespace {

using namespace std::chrono_literals;
using qx::testing::NodeArea;
using qx::testing::NodePace;
using qx::testing::OnlineNode;

constexpr int RECORDS = 20000;
const char* const MOVED = "F0002.ZIP";

// Area 1 large enough for the node to write while it is packed, every third
// record marked deleted.
void write_large_area(MoveBbs& bbs) {
  std::vector<FileDraft> drafts;
  for (int i = 1; i <= RECORDS; ++i) {
    char name[16];
    std::snprintf(name, sizeof name, "F%04d.ZIP", i);
    drafts.push_back({name, std::string("file ") + name});
    if (i % 3 == 0) drafts.back().flags = FILE_DELETED;
  }
  bbs.bbs.write_database(UPLOADS, qx::testing::make_database(drafts));
  bbs.bbs.write("C:\\FILES\\UP\\" + std::string(MOVED), Bytes(1000, 7));
}

struct Job {
  const char* name;
  std::function<void(MoveBbs&)> run;
};

void run_script_job(MoveBbs& bbs, std::vector<std::string> arguments) {
  bbs.restart();
  const ScriptRun result = run_script(*bbs.process, std::move(arguments));
  EXPECT_TRUE(result.exit_code == 0 || result.has_line(
                  "Area 1  Uploads  the BBS is writing to area 1: not packed, try again later"))
      << result.out;
}

const Job JOBS[] = {
    {"/PACK 1", [](MoveBbs& bbs) { run_script_job(bbs, {"/PACK", "1"}); }},
    {"/PACK ALL", [](MoveBbs& bbs) { run_script_job(bbs, {"/PACK", "ALL"}); }},
    {"/MOVE", [](MoveBbs& bbs) { run_script_job(bbs, {"/MOVE", "1", "2", MOVED}); }},
    {"P in the picker",
     [](MoveBbs& bbs) {
       bbs.restart();
       // Home brings the bar onto area 1; a key more for the line of a busy area.
       bbs.console.add({Key::Home, 'P', Key::Esc, Key::Esc});
       EXPECT_EQ(run_tovask(bbs.console, *bbs.process), 0);
     }},
};

bool packed(MoveBbs& bbs) {
  for (const HdrRecord& record : bbs.bbs.read_hdr(UPLOADS)) {
    if ((record.flags() & FILE_DELETED) != 0) return false;
  }
  return true;
}

void check_nothing_left_and_a_start_runs(MoveBbs& bbs, const std::string& what) {
  for (const char* left : {"C:\\QX\\Files.MVJ", "C:\\QX\\FDB\\HDR\\FDB1.$$$",
                           "C:\\QX\\FDB\\IDX\\FDB1.$$$"}) {
    EXPECT_FALSE(bbs.exists(left)) << what << ": " << left;
  }
  bbs.restart();
  bbs.console.add({Key::Esc});
  EXPECT_EQ(run_tovask(bbs.console, *bbs.process), 0) << what;
}

// A node that pauses (shorter than a real one does, so that it is at work
// while a pack of the area runs) and one that does not. Either may keep
// writing through every look, and the area is left with the line.
TEST(PackOnline, EveryUploadAndCountOfTheNodeIsThereAfterEachPack) {
  for (const NodePace pace : {NodePace{2000us}, NodePace::busy()}) {
    for (const Job& job : JOBS) {
      const std::string what =
          std::string(job.name) + (pace.pause.count() == 0 ? ", busy node" : ", pausing node");
      MoveBbs bbs;
      write_large_area(bbs);
      const NodeArea area = qx::testing::node_area(bbs.bbs, UPLOADS);
      // The moved file's record is the move's to change, not the node's.
      OnlineNode node(area, pace, {.downloads_of = [](std::string_view name) { return name != MOVED; }});
      ASSERT_TRUE(node.wait_for_changes(3)) << what;
      const int before = node.changes();
      job.run(bbs);
      const int during = node.changes() - before;
      node.stop();
      EXPECT_GT(during, 0) << what << ": the node was not at work";
      EXPECT_EQ(node_work_problems(node, {area, qx::testing::node_area(bbs.bbs, DOWNLOADS)}),
                std::vector<std::string>{})
          << what;
      check_nothing_left_and_a_start_runs(bbs, what);
    }
  }
}

// A DOS program in an emulator that maps its locks onto ours holds area 1's
// HDR file past the wait: the area is left as it was, with the line.
TEST(PackOnline, AFileTheBbsHoldsLockedLeavesTheAreaAsItWas) {
  for (const char* file : {"C:\\QX\\FDB\\HDR\\FDB1.HDR", "C:\\QX\\FDB\\IDX\\FDB1.IDX"}) {
    MoveBbs bbs;
    write_large_area(bbs);
    const Bytes hdr = bbs.read("C:\\QX\\FDB\\HDR\\FDB1.HDR");
    const Bytes idx = bbs.read("C:\\QX\\FDB\\IDX\\FDB1.IDX");
    bbs.restart();
    // Through the file system of this run, which outlives the open.
    DosFile held = bbs.files->open(file, 1).value;
    ASSERT_EQ(held.lock_range(0, 194, 0ms), DOS_OK);
    const ScriptRun result = run_script(*bbs.process, {"/PACK", "1"});
    EXPECT_EQ(result.lines().front(),
              "Area 1  Uploads  the BBS is writing to area 1: not packed, try again later")
        << file;
    EXPECT_EQ(result.exit_code, 1) << file;
    EXPECT_EQ(bbs.read("C:\\QX\\FDB\\HDR\\FDB1.HDR"), hdr) << file;
    EXPECT_EQ(bbs.read("C:\\QX\\FDB\\IDX\\FDB1.IDX"), idx) << file;
    ASSERT_EQ(held.close(), DOS_OK);
    check_nothing_left_and_a_start_runs(bbs, file);
  }
}

// A node that never lets up: the pack gives up after its looks, leaves the
// area with the line, and nothing of the node's work or of the pack is lost
// or left; or, in a quiet moment the node happened to leave, packs it.
TEST(PackOnline, ABusyNodeHasTheAreaLeftOrPackedWithNothingLost) {
  MoveBbs bbs;
  write_large_area(bbs);
  const NodeArea area = qx::testing::node_area(bbs.bbs, UPLOADS);
  OnlineNode node(area, NodePace::busy(), {});
  OnlineNode second(area, NodePace::busy(), {.uploads = false});
  ASSERT_TRUE(node.wait_for_changes(3));
  bbs.restart();
  const ScriptRun result = run_script(*bbs.process, {"/PACK", "1"});
  node.stop();
  second.stop();
  const bool left =
      result.has_line("Area 1  Uploads  the BBS is writing to area 1: not packed, try again later");
  EXPECT_TRUE(left || packed(bbs)) << result.out;
  EXPECT_EQ(left, !packed(bbs)) << result.out;
  check_nothing_left_and_a_start_runs(bbs, "busy");
}

// A start after a crash finds a packing journal whose old files the BBS
// appended to since: not stale, the working files go, the appended records
// stay. Once publishing, the records appended after the pack's last look go
// behind the working file's before it is published.
TEST(PackOnline, AJournalWhoseOldFilesGrewIsFinished) {
  for (const PackStage stage : {PackStage::packing, PackStage::publishing}) {
    MoveBbs bbs;
    auto database = qx::testing::make_database(upload_files());
    database.hdr[1].set_flags(FILE_DELETED);
    bbs.bbs.write_database(UPLOADS, database);
    const auto kept = [&](const auto& records) {
      return std::vector{records[0], records[2], records[3]};
    };
    bbs.bbs.write("C:\\QX\\FDB\\HDR\\FDB1.$$$", qx::testing::records_bytes(kept(database.hdr)));
    bbs.bbs.write("C:\\QX\\FDB\\IDX\\FDB1.$$$", qx::testing::records_bytes(kept(database.idx)));
    write_move_journal(bbs.state->bbs, PackStep{stage, AreaNumber{UPLOADS}, 4, 4,
                                                stage == PackStage::publishing ? 3u : 0u});
    // An upload lands in the old files.
    const auto upload = qx::testing::make_database({{"LATE.ZIP", "late"}});
    std::vector<HdrRecord> hdr = database.hdr;
    std::vector<IdxRecord> idx = database.idx;
    hdr.push_back(upload.hdr[0]);
    idx.push_back(upload.idx[0]);
    bbs.bbs.write_database(UPLOADS, hdr, idx, database.txt);

    bbs.restart();
    const JobRecovery recovery = finish_interrupted_job(bbs.state->bbs);
    ASSERT_EQ(recovery.outcome, JobRecovery::finished) << recovery.line;
    if (stage == PackStage::packing) {
      EXPECT_EQ(recovery.line,
                "A Pack Was Undone: The Database Of Area 1 Is As It Was, With What The BBS Added "
                "Since");
      EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), hdr);
      EXPECT_EQ(bbs.bbs.read_idx(UPLOADS), idx);
    } else {
      EXPECT_EQ(recovery.line, "A Pack Was Completed: Area 1 Is Packed");
      auto packed_hdr = kept(database.hdr);
      auto packed_idx = kept(database.idx);
      packed_hdr.push_back(upload.hdr[0]);
      packed_idx.push_back(upload.idx[0]);
      EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), packed_hdr);
      EXPECT_EQ(bbs.bbs.read_idx(UPLOADS), packed_idx);
    }
    check_nothing_left_and_a_start_runs(bbs, stage == PackStage::packing ? "packing" : "publishing");
  }
}

}  // namespace
}  // namespace qx::tovask::testing

namespace qx::tovask::testing {
namespace {

// Writes the bytes over the file from its start, in place, as a node's
// program does (the file stays the same file).
void write_in_place(const std::filesystem::path& path, const Bytes& bytes) {
  std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Appends the bytes at the file's end.
void write_file_end(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::app);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Area 1's four files, the second marked deleted; and what the BBS makes of
// them meanwhile: a download of the first, the third marked deleted, an
// upload appended.
struct BbsAtWork {
  qx::testing::Database before = [] {
    auto database = qx::testing::make_database(upload_files());
    database.hdr[1].set_flags(FILE_DELETED);
    return database;
  }();
  qx::testing::Database upload = qx::testing::make_database({{"LATE.ZIP", "late"}});
  std::vector<HdrRecord> hdr_after() const {
    auto hdr = before.hdr;
    hdr[0].set_download_count(9);
    hdr[2].set_flags(FILE_DELETED);
    hdr.push_back(upload.hdr[0]);
    return hdr;
  }
  std::vector<IdxRecord> idx_after() const {
    auto idx = before.idx;
    idx.push_back(upload.idx[0]);
    return idx;
  }
};

// The watcher's first figure comes once the old files were read: the BBS
// writes then, and the pack's looks again bring the working files up to date.
class BbsWritesDuringTheCopy : public PackWatcher {
 public:
  explicit BbsWritesDuringTheCopy(std::function<void()> write) : write_(std::move(write)) {}
  void percent(const std::string& /*text*/) override {
    if (write_) std::exchange(write_, nullptr)();
  }

 private:
  std::function<void()> write_;
};

TEST(PackOnline, WhatTheBbsWritesWhileThePackCopiesIsCaughtUpWith) {
  MoveBbs bbs;
  const BbsAtWork work;
  bbs.bbs.write_database(UPLOADS, work.before);
  const NodeArea area = qx::testing::node_area(bbs.bbs, UPLOADS);
  BbsWritesDuringTheCopy watcher([&] {
    write_in_place(area.hdr, qx::testing::records_bytes(work.hdr_after()));
    write_in_place(area.idx, qx::testing::records_bytes(work.idx_after()));
  });
  const PackResult result = pack_database(bbs.state->bbs, AreaNumber{UPLOADS}, watcher);
  ASSERT_FALSE(result.busy);
  const auto hdr = work.hdr_after();
  const auto idx = work.idx_after();
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), (std::vector{hdr[0], hdr[3], hdr[4]}));
  EXPECT_EQ(bbs.bbs.read_idx(UPLOADS), (std::vector{idx[0], idx[3], idx[4]}));
  EXPECT_EQ(result.kept, 3u);
  EXPECT_EQ(result.renumbering.new_number(RecordNumber{5}), RecordNumber{3});
  EXPECT_EQ(result.renumbering.new_number(RecordNumber{3}), std::nullopt);
}

// What reaches the old files after the last look, through a node that opened
// them before the renames, is carried into the published ones: the upload in
// right behind the published records and before one the node appended to the
// new files since; the download count in place. The deleted mark of a
// published record has no place to go and is counted.
TEST(PackOnline, WhatReachesTheOldFilesAfterTheLastLookIsCarriedOver) {
  MoveBbs bbs;
  const BbsAtWork work;
  bbs.bbs.write_database(UPLOADS, work.before);
  BbsFiles& files = bbs.state->bbs;
  const std::string hdr_name = files.db.name_of(DatabaseKind::hdr, AreaNumber{UPLOADS});
  const std::string idx_name = files.db.name_of(DatabaseKind::idx, AreaNumber{UPLOADS});
  DosFile old_hdr = files.files().open(hdr_name, HDR_RECORD_SIZE).value;
  DosFile old_idx = files.files().open(idx_name, IDX_RECORD_SIZE).value;
  const AreaSnapshot seen{read_seen_file(old_hdr), read_seen_file(old_idx)};
  const PackEdits edits;
  const PackView published(seen, edits);
  const AreaSnapshot nothing;
  WorkingPair pair(files, AreaNumber{UPLOADS});
  pair.create();
  pair.bring_up_to_date(PackView(nothing, edits), published, nullptr);
  pair.publish(hdr_name, idx_name);

  // Into the old files, through their opens...
  const auto hdr = work.hdr_after();
  const auto idx = work.idx_after();
  ASSERT_EQ(old_hdr.seek(0), DOS_OK);
  ASSERT_EQ(old_hdr.block_write(qx::testing::records_bytes(hdr)).value, 5 * HDR_RECORD_SIZE);
  ASSERT_EQ(old_idx.seek(4), DOS_OK);
  ASSERT_EQ(old_idx.block_write(idx[4].bytes).value, IDX_RECORD_SIZE);
  // ...and a later upload into the new ones.
  const auto newer = qx::testing::make_database({{"NEWER.ZIP", "newer"}});
  const NodeArea area = qx::testing::node_area(bbs.bbs, UPLOADS);
  write_file_end(area.hdr, newer.hdr[0].bytes);
  write_file_end(area.idx, newer.idx[0].bytes);

  AreaSnapshot room;
  const LateWrites late = carry_late_writes(published, edits, old_hdr, old_idx, room, pair);
  pair.close();
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS),
            (std::vector{hdr[0], work.before.hdr[2], hdr[3], hdr[4], newer.hdr[0]}));
  EXPECT_EQ(bbs.bbs.read_idx(UPLOADS),
            (std::vector{idx[0], idx[2], idx[3], idx[4], newer.idx[0]}));
  EXPECT_EQ(late.carried, 3u);  // the count, the upload's two records
  EXPECT_EQ(late.not_carried, 1u);
}

}  // namespace
}  // namespace qx::tovask::testing
