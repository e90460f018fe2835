// A move and a pack need no console: each tells a watcher what happened, and
// a job that watches nothing still leaves the BBS as the screens' moves do.
#include <gtest/gtest.h>

#include "tovask/file_loading.h"
#include "tovask/moves/move_run.h"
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

class PackLog : public PackWatcher {
 public:
  std::vector<std::string> lines;
  void started(AreaNumber area) override {
    lines.push_back("area " + std::to_string(value_of(area)));
  }
  void percent(const std::string& text) override { lines.push_back(text); }
};

FileEntry file_of(MoveBbs& bbs, int area, const std::string& name) {
  bbs.load(area);
  for (const FileEntry& entry : bbs.state->list.file_table) {
    if (entry.file_name == name) return entry;
  }
  throw std::runtime_error(name + " is not in area " + std::to_string(area));
}

class ScreenlessJobs : public ::testing::Test {
 protected:
  MoveBbs bbs;
  // No console: only the file services the fixture's start made.
  BbsFiles files{*bbs.process};

  void SetUp() override {
    files.system_path = BbsFixture::SYSTEM_PATH;
    files.db.file_base_path = BbsFixture::FILE_BASE_PATH;
  }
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
  const Renumbering renumbering = pack_database(files, AreaNumber{UPLOADS}, pack);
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
            MoveOutcome::no_room);
  FileEntry gone = first;
  gone.file_name = "GONE.ZIP";
  const FileMoveReport unable = move_alone(files, to_downloads, gone, nobody);
  EXPECT_EQ(unable.outcome, MoveOutcome::unable_to_open);
  EXPECT_EQ(unable.source, "C:\\FILES\\UP\\GONE.ZIP");
  EXPECT_TRUE(bbs.exists("C:\\FILES\\UP\\FILE2.ZIP"));
}

}  // namespace
}  // namespace qx::tovask::testing
