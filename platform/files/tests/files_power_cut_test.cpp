// The power-cut mode of fault injection: at the cut, everything the run did not
// flush is taken back (file contents since their last flush, directory entries
// since their directory's last flush) and the process ends as a crash does.
// Each row runs its steps in a child whose cut falls on the operation after
// them, then compares the whole drive with what a disk must still hold.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>

#include "platform/files/file_system.h"
#include "platform/files/tests/files_drive_c.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::DriveC;

// Relative path under c/ -> content; a directory shows as "/".
using Drive = std::map<std::string, std::string>;

// Four bytes against the three of "new" tell an overwrite from a file created afresh: writing
// "new" from the start of this gives "new!", while a recreated file holds just "new".
constexpr std::string_view OLD_CONTENT = "old!";

// One case of the table. The steps run twice, once to count their operations and once before the
// cut, so they must do the same operations each time and start from START alone. after_cut is the
// whole expected drive, not a list of changes.
struct Row {
  const char* name;
  std::function<void(FileSystem&)> steps;
  Drive after_cut;
};

// Files here are opened with record size 1, so the span's length in bytes is also the count of
// records. A failed ASSERT leaves only this helper; the caller's steps go on.
void write_text(DosFile& file, std::string_view text) {
  const auto written =
      file.block_write(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
  ASSERT_EQ(written.code, DOS_OK);
}

// Uses EXPECT because a gtest ASSERT cannot stand in a function that returns a value. The caller
// owns the returned file, which is destroyed at the end of the steps or, if not kept, of the
// statement.
DosFile opened(FileSystem& files, std::string_view path) {
  auto result = files.open(path, 1);
  EXPECT_EQ(result.code, DOS_OK) << path;
  return std::move(result.value);
}

DosFile created(FileSystem& files, std::string_view path) {
  auto result = files.create(path, 1);
  EXPECT_EQ(result.code, DOS_OK) << path;
  return std::move(result.value);
}

void expect_ok(DosCode code) {
  ASSERT_EQ(code, DOS_OK);
}

// NEW.DAT holding "new", its content and its name flushed.
void write_new_file_to_disk(FileSystem& files) {
  DosFile file = created(files, "NEW.DAT");
  write_text(file, "new");
  expect_ok(file.flush());
  expect_ok(file.close());
  expect_ok(files.sync_directory("C:\\QX"));
}

// Before each row: C:\QX\OLD.DAT holding "old!", and an empty C:\DATA.
const Drive START = {{"DATA", "/"}, {"QX", "/"}, {"QX/OLD.DAT", std::string(OLD_CONTENT)}};

// Empty content means "remove this path", so an empty file cannot be expected through this helper.
// The drive is taken by value and START stays as it is. For example, {"QX/OLD.DAT", ""} with
// {"QX/MID.DAT", "old!"} leaves DATA, QX and QX/MID.DAT.
Drive with(Drive drive, const Drive& changes) {
  for (const auto& [path, content] : changes) {
    if (content.empty())
      drive.erase(path);
    else
      drive[path] = content;
  }
  return drive;
}

// The table is built on the first call, from inside a test, when START, which its rows copy, is
// already initialised.
const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"a write without a flush is gone",
       [](FileSystem& files) {
         DosFile file = opened(files, "OLD.DAT");
         write_text(file, "new");
       },
       START},
      {"a flushed write stays",
       [](FileSystem& files) {
         DosFile file = opened(files, "OLD.DAT");
         write_text(file, "new");
         expect_ok(file.flush());
       },
       with(START, {{"QX/OLD.DAT", "new!"}})},
      {"closing is no flush",
       [](FileSystem& files) {
         DosFile file = opened(files, "OLD.DAT");
         write_text(file, "new");
         expect_ok(file.close());
       },
       START},
      {"emptying a file by creating it again is undone",
       [](FileSystem& files) { created(files, "OLD.DAT"); }, START},
      {"a file created again over an old one stays new once both are flushed",
       [](FileSystem& files) {
         // Two flushes are needed: the file's own for the content and the directory's for the
         // entry that now leads to it. The next row leaves out the second and gets "old!" back.
         DosFile file = created(files, "OLD.DAT");
         write_text(file, "new");
         expect_ok(file.flush());
         expect_ok(files.sync_directory("C:\\QX"));
       },
       with(START, {{"QX/OLD.DAT", "new"}})},
      {"a file created again keeps the old one until its directory is flushed",
       [](FileSystem& files) {
         DosFile file = created(files, "OLD.DAT");
         write_text(file, "new");
         expect_ok(file.flush());
       },
       START},
      {"a new file is gone until its directory is flushed",
       [](FileSystem& files) {
         DosFile file = created(files, "NEW.DAT");
         write_text(file, "new");
         expect_ok(file.flush());
       },
       START},
      {"a new file in a flushed directory keeps what was flushed",
       [](FileSystem& files) {
         DosFile file = created(files, "NEW.DAT");
         write_text(file, "new");
         expect_ok(file.flush());
         expect_ok(files.sync_directory("C:\\QX"));
         // These two bytes follow the last flush, so they are lost although the file's name is
         // already kept.
         write_text(file, "er");
       },
       with(START, {{"QX/NEW.DAT", "new"}})},
      {"a rename before its directory's flush is undone",
       [](FileSystem& files) { expect_ok(files.rename("OLD.DAT", "REN.DAT")); }, START},
      {"a rename after its directory's flush stays",
       [](FileSystem& files) {
         expect_ok(files.rename("OLD.DAT", "REN.DAT"));
         // The path given here is the renamed file's, not a directory's; the row expects the
         // rename in QX to be kept all the same.
         expect_ok(files.sync_directory("REN.DAT"));
       },
       with(START, {{"QX/OLD.DAT", ""}, {"QX/REN.DAT", std::string(OLD_CONTENT)}})},
      {"a rename between directories is undone when only one is flushed",
       [](FileSystem& files) {
         // Such a move changes two directories, QX losing a name and DATA gaining one. Flushing
         // DATA alone must not leave the file under both names or under neither.
         expect_ok(files.rename("OLD.DAT", "C:\\DATA\\OLD.DAT"));
         expect_ok(files.sync_directory("C:\\DATA"));
       },
       START},
      {"a rename between directories stays when both are flushed",
       [](FileSystem& files) {
         expect_ok(files.rename("OLD.DAT", "C:\\DATA\\OLD.DAT"));
         expect_ok(files.sync_directory("C:\\DATA"));
         expect_ok(files.sync_directory("C:\\QX"));
       },
       with(START, {{"QX/OLD.DAT", ""}, {"DATA/OLD.DAT", std::string(OLD_CONTENT)}})},
      {"renames are undone newest first",
       [](FileSystem& files) {
         // The order matters: END.DAT has to go back to MID.DAT before MID.DAT can go back to
         // OLD.DAT. Oldest first would find no MID.DAT to rename.
         expect_ok(files.rename("OLD.DAT", "MID.DAT"));
         expect_ok(files.rename("MID.DAT", "C:\\DATA\\END.DAT"));
       },
       START},
      {"a flush keeps the renames before it, not those after",
       [](FileSystem& files) {
         expect_ok(files.rename("OLD.DAT", "MID.DAT"));
         expect_ok(files.sync_directory("C:\\QX"));
         expect_ok(files.rename("MID.DAT", "END.DAT"));
       },
       with(START, {{"QX/OLD.DAT", ""}, {"QX/MID.DAT", std::string(OLD_CONTENT)}})},
      {"a removal before its directory's flush is undone, with the flushed content",
       [](FileSystem& files) {
         // Two things are taken back here: the removal, which returns the name, and the unflushed
         // write, so the file returns as "old!" and not "new!".
         DosFile file = opened(files, "OLD.DAT");
         write_text(file, "new");
         expect_ok(file.close());
         expect_ok(files.remove("OLD.DAT"));
       },
       START},
      {"a flushed removal stays",
       [](FileSystem& files) {
         expect_ok(files.remove("OLD.DAT"));
         expect_ok(files.sync_directory("C:\\QX"));
       },
       with(START, {{"QX/OLD.DAT", ""}})},
      {"a file made and removed in the run leaves nothing",
       [](FileSystem& files) {
         // The unnamed file object is destroyed at the end of this statement, before the removal.
         // Undoing the removal alone would bring NEW.DAT back, so its creation must be undone as
         // well.
         created(files, "NEW.DAT");
         expect_ok(files.remove("NEW.DAT"));
       },
       START},
      {"a replace is flushed whole",
       [](FileSystem& files) {
         // No step flushes the file or the directory, yet the new content is expected under the
         // old name: replace has to do both itself.
         DosFile file = created(files, "NEW.DAT");
         write_text(file, "new");
         expect_ok(file.close());
         expect_ok(files.replace("NEW.DAT", "OLD.DAT"));
       },
       with(START, {{"QX/OLD.DAT", "new"}})},
      {"a replace left unflushed brings the old file back",
       [](FileSystem& files) {
         // With NEW.DAT already on disk, only the replace itself is in doubt. Undone, it leaves
         // both files: OLD.DAT with "old!" and NEW.DAT with "new".
         write_new_file_to_disk(files);
         expect_ok(files.replace_unflushed("NEW.DAT", "OLD.DAT"));
       },
       with(START, {{"QX/NEW.DAT", "new"}})},
      {"a replace left unflushed stays once its directory is flushed",
       [](FileSystem& files) {
         write_new_file_to_disk(files);
         expect_ok(files.replace_unflushed("NEW.DAT", "OLD.DAT"));
         expect_ok(files.sync_directory("C:\\QX"));
       },
       with(START, {{"QX/OLD.DAT", "new"}})},
      {"a directory made without a flush is gone",
       [](FileSystem& files) { expect_ok(files.make_directory("C:\\DATA\\SUB")); }, START},
  };
  return table;
}

// Reads the host directory itself and not through FileSystem, so looking adds no counted
// operations. The root is not listed, and an empty file shows as "", distinct from a directory's
// "/".
Drive drive_of(const DriveC& drive) {
  Drive found;
  const std::filesystem::path root = drive.tree.path("c");
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const std::string name = std::filesystem::relative(entry.path(), root).string();
    if (entry.is_directory()) {
      found.emplace(name, "/");
    } else {
      const Bytes bytes = testing::read_file(entry.path());
      found.emplace(name, std::string(bytes.begin(), bytes.end()));
    }
  }
  return found;
}

// The starting files are written through the tree, not through FileSystem, so they are no part of
// the run's changes and a cut leaves them in place. The result must match START.
struct PowerCutDrive : DriveC {
  PowerCutDrive() {
    tree.write_text("c/QX/OLD.DAT", OLD_CONTENT);
    tree.make_directory("c/DATA");
  }
};

// Runs in a child: the steps, then the operation on which the power fails.
void run_until_cut(FileSystem& files, const Row& row, uint64_t cut_at) {
  // Set before the steps, so that their changes are made in power-cut mode. If the steps take 3
  // operations, cut_at is 4 and falls on the search below.
  files.set_fault_plan(FaultPlan{FaultPlan::Mode::power_cut, cut_at, 0, {}});
  row.steps(files);
  (void)files.find("*.*", ATTR_ANY_FILE);
  // Reached only if the search returned without a cut; the parent then sees status 0 in place of
  // the crash code. _Exit runs no destructors, so the child does not tear down the drive that the
  // parent still has to read.
  std::_Exit(0);
}

// The file operations of a row's steps, counted on a drive of its own.
uint64_t operations_of(const Row& row) {
  PowerCutDrive counted;
  row.steps(counted.files);
  // Read after the steps have returned, when the files local to them are already destroyed.
  return counted.files.operation_count();
}

TEST(PowerCutTest, WhatWasNotFlushedIsLost) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.name);
    PowerCutDrive drive;
    // The whole statement, counting included, runs in the child. Its memory is lost to the parent,
    // but the directory on disk is shared, which is how the next check sees what the cut left.
    EXPECT_EXIT(run_until_cut(drive.files, row, operations_of(row) + 1),
                ::testing::ExitedWithCode(FAULT_CRASH_EXIT_CODE), "");
    EXPECT_EQ(drive_of(drive), row.after_cut);
  }
}

// What a cut puts back looks as old as it was: a lost write or a lost removal
// does not give the file the time of the cut.
TEST(PowerCutTest, WhatIsPutBackKeepsItsTime) {
  const std::vector<Row> lost = {
      {"a write without a flush",
       [](FileSystem& files) {
         DosFile file = opened(files, "OLD.DAT");
         write_text(file, "new");
         expect_ok(file.close());
       },
       START},
      {"a removal without its directory's flush",
       [](FileSystem& files) { expect_ok(files.remove("OLD.DAT")); }, START},
  };
  constexpr time_t LONG_AGO = 800000000;  // 1995
  for (const Row& row : lost) {
    SCOPED_TRACE(row.name);
    PowerCutDrive drive;
    const std::string old_file = drive.tree.path("c/QX/OLD.DAT");
    const timespec times[2] = {{LONG_AGO, 0}, {LONG_AGO, 0}};
    // Set after the constructor has written the file and before the child starts, so a later time
    // can only come from the run or from putting the file back.
    ASSERT_EQ(utimensat(AT_FDCWD, old_file.c_str(), times, 0), 0);
    EXPECT_EXIT(run_until_cut(drive.files, row, operations_of(row) + 1),
                ::testing::ExitedWithCode(FAULT_CRASH_EXIT_CODE), "");
    EXPECT_EQ(drive_of(drive), row.after_cut);
    struct stat info {};
    ASSERT_EQ(stat(old_file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mtime, LONG_AGO);
  }
}

// Before the cut the run sees its own changes as any run does.
TEST(PowerCutTest, TheRunSeesItsChangesUntilTheCut) {
  PowerCutDrive drive;
  // The cut is set at operation 100, far beyond the few done here, so it does not fall and the
  // process lives to compare the drive.
  drive.files.set_fault_plan(FaultPlan{FaultPlan::Mode::power_cut, 100, 0, {}});
  DosFile file = created(drive.files, "NEW.DAT");
  write_text(file, "new");
  expect_ok(file.close());
  expect_ok(drive.files.rename("NEW.DAT", "C:\\DATA\\NEW.DAT"));
  expect_ok(drive.files.remove("OLD.DAT"));
  // Nothing was flushed, yet the host directory already shows every change: the mode takes changes
  // back at the cut and does not hold them back until a flush.
  EXPECT_EQ(drive_of(drive), with(START, {{"QX/OLD.DAT", ""}, {"DATA/NEW.DAT", "new"}}));
}

}  // namespace
}  // namespace qx
