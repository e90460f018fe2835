// A move and a pack need no console: each tells a watcher what happened, and
// a job that watches nothing still leaves the BBS as the screens' moves do.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tovask/screens/file_loading.h"
#include "tovask/moves/move_journal.h"
#include "tovask/moves/move_run.h"
#include "tovask/moves/recovery.h"
#include "tovask/moves/pack.h"
#include "tovask/tests/move_fixture.h"

namespace qx::tovask::testing {
namespace {

// Everything a move tells, as one line per call.
class MoveLog : public MoveWatcher {
 public:
  std::vector<std::string> lines;
  void no_room() override { lines.emplace_back("no room"); }
  void name_taken(const std::string& target) override { lines.push_back("taken " + target); }
  void placing(const FileEntry& file, uint64_t size) override {
    lines.push_back("placing " + file.file_name + " " + std::to_string(size));
  }
  void renamed() override { lines.emplace_back("renamed"); }
  void copying() override { lines.emplace_back("copying"); }
  void copied(uint64_t done, uint64_t size) override {
    lines.push_back("copied " + std::to_string(done) + "/" + std::to_string(size));
  }
  void database_step() override { lines.emplace_back("database"); }
  void database_step_done() override { lines.emplace_back("database done"); }
  void record_failure(const RecordResult& failure) override {
    lines.push_back("failure " + failure.path);
  }
};

// The area's line comes from started and the rest from percent, in the order of the calls, so the
// first and the last line show where a pack began and ended.
class PackLog : public PackWatcher {
 public:
  std::vector<std::string> lines;
  void started(AreaNumber area) override {
    lines.push_back("area " + std::to_string(value_of(area)));
  }
  void percent(const std::string& text) override { lines.push_back(text); }
};

// Loads the area into the list that bbs.state holds and looks the name up there. The entry is
// returned by value, so it stays usable after a later load; a name that is not found throws, and
// the test fails there instead of moving some other file.
FileEntry file_of(MoveBbs& bbs, int area, const std::string& name) {
  bbs.load(area);
  for (const FileEntry& entry : bbs.state->list.file_table) {
    if (entry.file_name == name) return entry;
  }
  throw std::runtime_error(name + " is not in area " + std::to_string(area));
}

class ScreenlessJobs : public ::testing::Test {
 protected:
  // Must stay declared before files: members are built in the order of their declaration, and the
  // initializer of files dereferences bbs.process.
  MoveBbs bbs;
  // No console: only the file services the fixture's start made.
  BbsFiles files{*bbs.process};

  void SetUp() override {
    files.system_path = BbsFixture::SYSTEM_PATH;
    files.db.file_base_path = BbsFixture::FILE_BASE_PATH;
  }

  // A run of two files of area 1 to area 2, on the same drive.
  std::vector<FileEntry> first_and_third() {
    return {file_of(bbs, UPLOADS, "FILE1.ZIP"), file_of(bbs, UPLOADS, "FILE3.ZIP")};
  }
  MoveJob to_downloads() { return read_move_job(files, AreaNumber{UPLOADS}, AreaNumber{DOWNLOADS}); }
};

// A run of one file, ended as every run is.
FileMoveReport move_alone(BbsFiles& files, const MoveJob& job, const FileEntry& file,
                          MoveWatcher& watcher) {
  MoveRun run(files, job, {file});
  const FileMoveReport report = run.move(file, watcher);
  run.end();
  return report;
}

TEST_F(ScreenlessJobs, ARenameACopyAndAPackReportEachStep) {
  const FileEntry first = file_of(bbs, UPLOADS, "FILE1.ZIP");
  const FileEntry third = file_of(bbs, UPLOADS, "FILE3.ZIP");
  // D: is another drive letter (on the same host file system): a copy.
  MoveLog other_letter;
  const FileMoveReport to_d =
      move_alone(files, read_move_job(files, AreaNumber{UPLOADS}, AreaNumber{DRIVE_D}), first,
                    other_letter);
  // DOWNLOADS shares C:: a rename.
  MoveLog rename;
  const FileEntry second = file_of(bbs, UPLOADS, "FILE2.ZIP");
  const FileMoveReport moved =
      move_alone(files, read_move_job(files, AreaNumber{UPLOADS}, AreaNumber{DOWNLOADS}),
                    second, rename);
  MoveLog other_fs;
  const FileMoveReport copied =
      move_alone(files, read_move_job(files, AreaNumber{UPLOADS}, AreaNumber{OTHER_FS}), third,
                    other_fs);

  EXPECT_EQ(to_d.outcome, MoveOutcome::copied);
  EXPECT_EQ(other_letter.lines.at(1), "copying");
  EXPECT_EQ(moved.outcome, MoveOutcome::renamed);
  EXPECT_EQ(copied.outcome, MoveOutcome::copied);
  EXPECT_EQ(rename.lines, (std::vector<std::string>{"placing FILE2.ZIP 5000", "renamed", "database",
                                                    "database done"}));
  ASSERT_GE(other_fs.lines.size(), 5u);
  EXPECT_EQ(other_fs.lines[0], "placing FILE3.ZIP 70000");
  EXPECT_EQ(other_fs.lines[1], "copying");
  EXPECT_EQ(other_fs.lines[other_fs.lines.size() - 3], "copied 70000/70000");
  EXPECT_EQ(copied.target, "F:\\AREA\\FILE3.ZIP");
  EXPECT_TRUE(bbs.exists("F:\\AREA\\FILE3.ZIP"));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\DL\\FILE2.ZIP"));
  EXPECT_TRUE(bbs.exists("D:\\FILES\\FILE1.ZIP"));
  EXPECT_FALSE(bbs.exists("C:\\FILES\\UP\\FILE3.ZIP"));
  EXPECT_EQ(bbs.bbs.read_hdr(OTHER_FS).at(0).file_name(), "FILE3.ZIP");

  PackLog pack;
  const Renumbering renumbering = pack_database(files, AreaNumber{UPLOADS}, pack).renumbering;
  EXPECT_EQ(pack.lines.front(), "area 1");
  EXPECT_EQ(pack.lines.back(), "100");
  // README.TXT, record 4, is the one kept and now the first.
  EXPECT_EQ(renumbering.new_number(RecordNumber{4}), RecordNumber{1});
  EXPECT_EQ(renumbering.new_number(RecordNumber{1}), std::nullopt);
  ASSERT_EQ(bbs.bbs.read_hdr(UPLOADS).size(), 1u);
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS).at(0).file_name(), "README.TXT");
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
}

// Why a file stays is the report's, with nothing drawn: a job for a script
// says it in its own words.
TEST_F(ScreenlessJobs, ASkippedFileSaysWhy) {
  const FileEntry first = file_of(bbs, UPLOADS, "FILE1.ZIP");
  bbs.bbs.write_area_files("C:\\FILES\\DL\\", {{"FILE1.ZIP", "Already there", 1}});
  MoveWatcher nobody;
  const MoveJob to_downloads = read_move_job(files, AreaNumber{UPLOADS}, AreaNumber{DOWNLOADS});
  EXPECT_EQ(move_alone(files, to_downloads, first, nobody).outcome, MoveOutcome::name_taken);
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS).at(0).flags() & FILE_NOT_AVAILABLE, FILE_NOT_AVAILABLE);

  const MoveJob to_missing = read_move_job(files, AreaNumber{UPLOADS}, AreaNumber{MISSING});
  EXPECT_EQ(move_alone(files, to_missing, file_of(bbs, UPLOADS, "FILE2.ZIP"), nobody).outcome,
            MoveOutcome::drive_missing);
  FileEntry gone = first;
  gone.file_name = "GONE.ZIP";
  const FileMoveReport unable = move_alone(files, to_downloads, gone, nobody);
  EXPECT_EQ(unable.outcome, MoveOutcome::unable_to_open);
  EXPECT_EQ(unable.source, "C:\\FILES\\UP\\GONE.ZIP");
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE2.ZIP"));
}

// The names the journal on disk holds, in its order; none without a journal.
std::vector<std::string> journalled_names(BbsFiles& files) {
  std::vector<std::string> names;
  const FoundJournal<MoveJournal> found = read_move_journal(files);
  for (const FileMove& move : file_moves_of(found.journal)) names.push_back(move.file_name);
  return names;
}

void make_read_only(MoveBbs& bbs, const std::string& dos_path) {
  std::filesystem::permissions(bbs.host(dos_path),
                               std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_write |
                                   std::filesystem::perms::others_write,
                               std::filesystem::perm_options::remove);
}

// Before the first file leaves, one journal names it and the run's next files
// that can move; a name taken in the target is not among them, and keeps the
// N flag its turn gives it.
TEST_F(ScreenlessJobs, ARunJournalsItsNextMovableFilesTogether) {
  bbs.bbs.write("C:\\FILES\\DL\\FILE2.ZIP", {1, 2, 3});
  const std::vector<FileEntry> run_files = {file_of(bbs, UPLOADS, "FILE1.ZIP"),
                                            file_of(bbs, UPLOADS, "FILE2.ZIP"),
                                            file_of(bbs, UPLOADS, "FILE3.ZIP")};
  MoveRun run(files, to_downloads(), run_files);
  MoveWatcher nobody;
  EXPECT_EQ(run.move(run_files[0], nobody).outcome, MoveOutcome::renamed);
  EXPECT_EQ(journalled_names(files), (std::vector<std::string>{"FILE1.ZIP", "FILE3.ZIP"}));
  EXPECT_EQ(run.move(run_files[1], nobody).outcome, MoveOutcome::name_taken);
  EXPECT_EQ(run.move(run_files[2], nobody).outcome, MoveOutcome::renamed);
  run.end();
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
  const auto uploads = bbs.bbs.read_hdr(UPLOADS);
  EXPECT_EQ(uploads.at(1).flags() & FILE_NOT_AVAILABLE, FILE_NOT_AVAILABLE);
  EXPECT_EQ(uploads.at(0).flags() & FILE_DELETED, FILE_DELETED);
  EXPECT_EQ(uploads.at(2).flags() & FILE_DELETED, FILE_DELETED);
  const auto downloads = bbs.bbs.read_hdr(DOWNLOADS);
  ASSERT_EQ(downloads.size(), 12u);
  EXPECT_EQ(downloads[10].file_name(), "FILE1.ZIP");
  EXPECT_EQ(downloads[11].file_name(), "FILE3.ZIP");
}

// A file that appears at the target while a batch runs belongs to someone
// else: the run takes the name out of its journal before it marks the record
// N, so a crash after it neither removes that file nor the N flag.
TEST_F(ScreenlessJobs, ANameTakenWhileABatchRunsIsNotTheJournals) {
  const std::vector<FileEntry> run_files = first_and_third();
  MoveRun run(files, to_downloads(), run_files);
  MoveWatcher nobody;
  EXPECT_EQ(run.move(run_files[0], nobody).outcome, MoveOutcome::renamed);
  ASSERT_EQ(journalled_names(files).size(), 2u);
  bbs.bbs.write("C:\\FILES\\DL\\FILE3.ZIP", {7, 7});
  EXPECT_EQ(run.move(run_files[1], nobody).outcome, MoveOutcome::name_taken);
  EXPECT_EQ(journalled_names(files), std::vector<std::string>{"FILE1.ZIP"});

  // A crash here; the next start finishes what the journal names.
  bbs.restart();
  EXPECT_EQ(finish_interrupted_job(bbs.state->bbs).line,
            "A Move Was Completed: FILE1.ZIP Is Now In Area 2");
  EXPECT_EQ(bbs.read("C:\\FILES\\DL\\FILE3.ZIP"), (Bytes{7, 7}));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE3.ZIP"));
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS).at(2).flags() & FILE_NOT_AVAILABLE, FILE_NOT_AVAILABLE);
  ASSERT_EQ(bbs.bbs.read_hdr(DOWNLOADS).size(), 11u);
  EXPECT_EQ(bbs.bbs.read_hdr(DOWNLOADS).back().file_name(), "FILE1.ZIP");
}

// A file of the batch that cannot be opened when its turn comes (here a link
// in the source) never left: the run takes it out of the journal, so a file
// that appears under its name in the target afterwards is not taken, after a
// crash, for a copy of the run's own and removed.
TEST_F(ScreenlessJobs, AFileOfTheBatchThatCannotBeOpenedLeavesTheJournal) {
  const std::vector<FileEntry> run_files = first_and_third();
  std::filesystem::remove(bbs.host("C:\\FILES\\UP\\FILE3.ZIP"));
  std::filesystem::create_symlink(bbs.host("C:\\FILES\\UP\\FILE2.ZIP"),
                                  bbs.host("C:\\FILES\\UP\\FILE3.ZIP"));
  MoveRun run(files, to_downloads(), run_files);
  MoveWatcher nobody;
  EXPECT_EQ(run.move(run_files[0], nobody).outcome, MoveOutcome::renamed);
  ASSERT_EQ(journalled_names(files), (std::vector<std::string>{"FILE1.ZIP", "FILE3.ZIP"}));
  EXPECT_EQ(run.move(run_files[1], nobody).outcome, MoveOutcome::unable_to_open);
  EXPECT_EQ(journalled_names(files), std::vector<std::string>{"FILE1.ZIP"});
  bbs.bbs.write("C:\\FILES\\DL\\FILE3.ZIP", {7, 7});

  // A crash here; the next start finishes what the journal names.
  bbs.restart();
  EXPECT_EQ(finish_interrupted_job(bbs.state->bbs).line,
            "A Move Was Completed: FILE1.ZIP Is Now In Area 2");
  EXPECT_EQ(bbs.read("C:\\FILES\\DL\\FILE3.ZIP"), (Bytes{7, 7}));
  EXPECT_TRUE(std::filesystem::is_symlink(bbs.host("C:\\FILES\\UP\\FILE3.ZIP")));
  const auto original = qx::testing::make_database(upload_files());
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS).at(2), original.hdr.at(2));
}

// The same for a copy that the disk cut short: its partial copy is gone, on
// the disk too, before the file leaves the journal.
TEST_F(ScreenlessJobs, AFileOfTheBatchWhoseCopyFailedLeavesTheJournal) {
  const std::vector<FileEntry> run_files = first_and_third();
  MoveRun run(files, read_move_job(files, AreaNumber{UPLOADS}, AreaNumber{OTHER_FS}), run_files);
  MoveWatcher nobody;
  EXPECT_EQ(run.move(run_files[0], nobody).outcome, MoveOutcome::copied);
  ASSERT_EQ(journalled_names(files), (std::vector<std::string>{"FILE1.ZIP", "FILE3.ZIP"}));
  files.files().set_fault_plan(FaultPlan{FaultPlan::Mode::disk_full, 1, 0, {}, {}});
  EXPECT_EQ(run.move(run_files[1], nobody).outcome, MoveOutcome::disk_full);
  EXPECT_EQ(journalled_names(files), std::vector<std::string>{"FILE1.ZIP"});
  std::ofstream(bbs.host("F:\\AREA\\FILE3.ZIP"), std::ios::binary) << "\x07\x07";

  bbs.restart();
  EXPECT_EQ(finish_interrupted_job(bbs.state->bbs).line,
            "A Move Was Completed: FILE1.ZIP Is Now In Area " + std::to_string(OTHER_FS));
  EXPECT_EQ(bbs.read("F:\\AREA\\FILE3.ZIP"), (Bytes{7, 7}));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE3.ZIP"));
}

// A database step that fails in the middle of a batch gives back its own file
// and its records as they were; the file moved before it in the batch keeps
// its move and its records.
TEST_F(ScreenlessJobs, AFailedDatabaseStepInABatchGivesBackOnlyItsFile) {
  const std::vector<FileEntry> run_files = first_and_third();
  MoveRun run(files, to_downloads(), run_files);
  MoveLog log;
  EXPECT_EQ(run.move(run_files[0], log).outcome, MoveOutcome::renamed);
  const Bytes txt_after_first = bbs.read("C:\\QX\\FDB\\TXT\\FDB2.TXT");
  make_read_only(bbs, "C:\\QX\\FDB\\HDR\\FDB2.HDR");
  EXPECT_EQ(run.move(run_files[1], log).outcome, MoveOutcome::database_failed);
  EXPECT_EQ(log.lines.back(), "failure C:\\QX\\FDB\\HDR\\FDB2.HDR");
  run.end();

  EXPECT_TRUE(bbs.exists("C:\\FILES\\DL\\FILE1.ZIP"));
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE3.ZIP"));
  EXPECT_FALSE(bbs.exists("C:\\FILES\\DL\\FILE3.ZIP"));
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
  EXPECT_EQ(bbs.read("C:\\QX\\FDB\\TXT\\FDB2.TXT"), txt_after_first);
  ASSERT_EQ(bbs.bbs.read_hdr(DOWNLOADS).size(), 11u);
  ASSERT_EQ(bbs.bbs.read_idx(DOWNLOADS).size(), 11u);
  EXPECT_EQ(bbs.bbs.read_hdr(DOWNLOADS).back().file_name(), "FILE1.ZIP");
  const auto original = qx::testing::make_database(upload_files());
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS).at(2), original.hdr.at(2));
  EXPECT_EQ(bbs.bbs.read_idx(UPLOADS).at(2), original.idx.at(2));
  EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS).at(0).flags() & FILE_DELETED, FILE_DELETED);
}

}  // namespace
}  // namespace qx::tovask::testing
