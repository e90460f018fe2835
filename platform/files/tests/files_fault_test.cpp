// Fault injection through the one seam: every file operation is counted once and
// can be made to fail once, fail from then on, end the process as a crash
// would, or fill the disk; the count mode writes the total at exit; QX_FAULT and QX_DRIVES are
// read from the environment.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/files/file_system.h"
#include "platform/files/tests/files_drive_c.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::DriveC;
using testing::TempTree;

constexpr DosCode INJECTED = 77;  // a code no real failure gives

struct Step {
  const char* name;
  std::function<DosCode()> run;
};

// A drive C with c/QX as the current directory and one file, OLD.DAT, also
// open for block copies through a file system whose operations nobody counts.
struct FaultFixture : DriveC {
  FaultFixture() {
    tree.write("c/QX/OLD.DAT", Bytes{1, 2, 3, 4});
    copied = uncounted.open("OLD.DAT", 1, FileAccess::read_only).value;
  }

  // One of each operation, in an order in which each succeeds.
  std::vector<Step> every_operation() {
    const Bytes record = {9, 9};
    return {
        {"create", [this] { return keep(files.create("NEW.DAT", 2)); }},
        {"write record", [this, record] { return file.write_record(record); }},
        {"block write", [this, record] { return file.block_write(record).code; }},
        {"copy block", [this] { return file.copy_block(copied, buffer).code; }},
        {"seek", [this] { return file.seek(0); }},
        {"position", [this] { return file.position().code; }},
        {"size", [this] { return file.size_in_records().code; }},
        {"eof", [this] { return file.eof().code; }},
        {"read record", [this] { return file.read_record(buffer); }},
        {"block read", [this] { return file.block_read(buffer).code; }},
        {"truncate", [this] { return file.truncate(); }},
        {"flush", [this] { return file.flush(); }},
        {"close", [this] { return file.close(); }},
        {"open", [this] { return keep(files.open("OLD.DAT", 1, FileAccess::read_only)); }},
        {"rename", [this] { return files.rename("NEW.DAT", "NEW.TMP"); }},
        {"replace", [this] { return files.replace("NEW.TMP", "OLD.DAT"); }},
        {"make directory", [this] { return files.make_directory("SUB"); }},
        {"find", [this] { return files.find("*.*", 0).code; }},
        {"file time", [this] { return files.file_time("OLD.DAT").code; }},
        {"set file time", [this] { return files.set_file_time("OLD.DAT", 0x30000000); }},
        {"sync directory", [this] { return files.sync_directory("C:\\QX"); }},
        {"remove", [this] { return files.remove("OLD.DAT"); }},
    };
  }
  DosCode keep(DosResult<DosFile> result) {
    file = std::move(result.value);
    return result.code;
  }

  FileSystem uncounted{files.drives(), files.current_directory()};
  DosFile copied;
  DosFile file;
  std::array<uint8_t, 2> buffer{};
};

TEST(FaultSeamTest, EveryOperationPassesTheSeamOnce) {
  FaultFixture fixture;
  const std::vector<Step> steps = fixture.every_operation();
  for (const Step& step : steps) ASSERT_EQ(step.run(), DOS_OK) << step.name;
  EXPECT_EQ(fixture.files.operation_count(), steps.size());
}

TEST(FaultSeamTest, FailOnceHitsExactlyTheNthOperation) {
  const size_t step_count = FaultFixture().every_operation().size();
  for (size_t n = 1; n <= step_count; ++n) {
    FaultFixture fixture;
    fixture.files.set_fault_plan(FaultPlan{FaultPlan::Mode::fail_once, n, INJECTED, {}});
    const std::vector<Step> steps = fixture.every_operation();
    for (size_t i = 0; i < n; ++i) {
      EXPECT_EQ(steps[i].run(), i + 1 == n ? INJECTED : DOS_OK) << "N=" << n << " " << steps[i].name;
    }
  }
}

class FaultTest : public ::testing::Test, protected FaultFixture {};

TEST_F(FaultTest, AFailedOperationChangesNothing) {
  files.set_fault_plan(FaultPlan{FaultPlan::Mode::fail_once, 2, INJECTED, {}});
  EXPECT_EQ(files.find("*.*", 0).code, DOS_OK);
  EXPECT_EQ(files.rename("OLD.DAT", "NEW.DAT"), INJECTED);
  EXPECT_TRUE(tree.exists("c/QX/OLD.DAT"));
  EXPECT_FALSE(tree.exists("c/QX/NEW.DAT"));
  EXPECT_EQ(files.rename("OLD.DAT", "NEW.DAT"), DOS_OK);  // only once
  EXPECT_EQ(files.operation_count(), 3u);
}

TEST_F(FaultTest, FailFromHitsTheNthAndEveryLaterOperation) {
  files.set_fault_plan(FaultPlan{FaultPlan::Mode::fail_from, 3, DOS_DISK_WRITE_ERROR, {}});
  const std::vector<std::function<DosCode()>> steps = {
      [this] { return files.file_time("OLD.DAT").code; },
      [this] { return files.find("*.DAT", 0).code; },
      [this] { return files.file_time("OLD.DAT").code; },
      [this] { return files.remove("OLD.DAT"); },
      [this] { return files.open("OLD.DAT", 1).code; },
  };
  for (size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i](), i < 2 ? DOS_OK : DOS_DISK_WRITE_ERROR) << "operation " << i + 1;
  }
  EXPECT_TRUE(tree.exists("c/QX/OLD.DAT"));
}

// A full disk at operation 3, which is no write: the next write comes up short
// (a record write fails with 101, a block write or copy tells it by its count), once;
// the writes before and after it move everything.
struct ShortWrite {
  const char* name;
  std::function<DosCode(DosFile&)> write;  // six bytes at the position
  DosCode code;                            // what the short write gives
};

TEST_F(FaultTest, AFullDiskCutsTheFirstWriteFromTheNthOperationShortOnce) {
  const std::vector<ShortWrite> cases = {
      {"record",
       [](DosFile& target) {
         return target.write_record(Bytes{5, 6, 7, 8, 9, 10});
       },
       DOS_DISK_WRITE_ERROR},
      {"block",
       [](DosFile& target) {
         const DosResult<size_t> moved = target.block_write(Bytes{5, 6, 7, 8, 9, 10});
         return moved.value == 3 ? moved.code : DOS_FILE_NOT_OPEN;
       },
       DOS_OK},
      {"block copy",
       [this](DosFile& target) {
         tree.write("c/QX/SIX.DAT", Bytes{5, 6, 7, 8, 9, 10});
         DosFile six = uncounted.open("SIX.DAT", 1, FileAccess::read_only).value;
         std::array<uint8_t, 8> block{};
         const DosResult<DosFile::BlockCopy> moved = target.copy_block(six, block);
         return moved.value.read == 6 && moved.value.written == 3 ? moved.code : DOS_FILE_NOT_OPEN;
       },
       DOS_OK},
  };
  for (const ShortWrite& c : cases) {
    files.set_fault_plan(FaultPlan{FaultPlan::Mode::disk_full, 3, 0, {}});
    auto created = files.create("FULL.DAT", 6);  // 1
    ASSERT_EQ(created.code, DOS_OK) << c.name;
    DosFile& full = created.value;
    EXPECT_EQ(full.write_record(Bytes{1, 2, 3, 4, 5, 6}), DOS_OK);  // 2
    EXPECT_EQ(files.file_time("FULL.DAT").code, DOS_OK);            // 3: the disk is full
    EXPECT_EQ(c.write(full), c.code) << c.name;                     // 4: half of it
    EXPECT_EQ(full.write_record(Bytes{7, 7, 7, 7, 7, 7}), DOS_OK);  // 5: room again
    EXPECT_EQ(full.close(), DOS_OK);
    EXPECT_EQ(tree.read("c/QX/FULL.DAT"), (Bytes{1, 2, 3, 4, 5, 6, 5, 6, 7, 7, 7, 7, 7, 7, 7}))
        << c.name;
  }
}

// Runs in a child: writes one record, then crashes at the second write.
void write_until_crash(FileSystem& files) {
  files.set_fault_plan(FaultPlan{FaultPlan::Mode::crash, 3, 0, {}});
  auto created = files.create("CRASH.DAT", 2);       // operation 1
  (void)created.value.write_record(Bytes{5, 6});     // operation 2
  (void)created.value.write_record(Bytes{7, 8});     // operation 3: the crash
  std::_Exit(0);
}

TEST_F(FaultTest, ACrashEndsTheProcessAtOnceAndKeepsWhatWasWritten) {
  EXPECT_EXIT(write_until_crash(files), ::testing::ExitedWithCode(FAULT_CRASH_EXIT_CODE), "");
  EXPECT_EQ(tree.read("c/QX/CRASH.DAT"), (Bytes{5, 6}));
}

// Runs in a child: two file systems count into one file, the process then
// ends through exit() after both are gone.
void count_and_exit(const TempTree& tree, const std::string& count_path) {
  const FaultPlan plan{FaultPlan::Mode::count, 0, 0, count_path};
  {
    FileSystem first(DriveMap::parse("C=" + tree.path("c").string()), tree.path("c/QX"), plan);
    (void)first.find("*.*", 0);
    (void)first.file_time("OLD.DAT");
    FileSystem second(DriveMap::parse("C=" + tree.path("c").string()), tree.path("c/QX"), plan);
    (void)second.remove("NONE.DAT");  // a failed operation counts too
  }
  std::exit(0);
}

TEST_F(FaultTest, CountModeWritesTheTotalAtExit) {
  const std::string count_path = tree.path("count.txt").string();
  EXPECT_EXIT(count_and_exit(tree, count_path), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(tree.read("count.txt"), (Bytes{'3', '\n'}));
}

// Runs in a child, whose environment and current directory may change.
void check_environment(const TempTree& tree) {
  setenv("QX_DRIVES", ("c=" + tree.path("c").string()).c_str(), 1);
  setenv("QX_FAULT", "2:5", 1);
  if (chdir(tree.path("c/QX").c_str()) != 0) std::_Exit(3);
  setenv("PWD", tree.path("c/QX").c_str(), 1);
  FileSystem files = FileSystem::from_environment();
  const bool mapped = files.host_path("\\QX\\OLD.DAT") == tree.path("c/QX/OLD.DAT").string() &&
                      files.current_directory() == tree.path("c/QX").string();
  const bool faulted = files.file_time("OLD.DAT").code == DOS_OK &&
                       files.file_time("OLD.DAT").code == DOS_ACCESS_DENIED;
  std::_Exit(mapped && faulted ? 0 : 1);
}

TEST_F(FaultTest, TheEnvironmentGivesDrivesCurrentDirectoryAndFaults) {
  EXPECT_EXIT(check_environment(tree), ::testing::ExitedWithCode(0), "");
}

// Runs in a child: the current directory reached through a link keeps the
// link's name (from $PWD), so the drive whose root is the link is current; a
// $PWD naming another directory is not believed.
void check_linked_directory(const TempTree& tree) {
  const std::string link = tree.root().string() + "/bbs";
  if (symlink(tree.path("c").c_str(), link.c_str()) != 0) std::_Exit(3);
  setenv("QX_DRIVES", ("D=" + link).c_str(), 1);
  unsetenv("QX_FAULT");
  if (chdir((link + "/QX").c_str()) != 0) std::_Exit(3);
  setenv("PWD", (link + "/QX").c_str(), 1);
  const FileSystem linked = FileSystem::from_environment();
  const bool on_d = linked.host_path("\\QX\\OLD.DAT") == link + "/QX/OLD.DAT";
  setenv("PWD", tree.root().c_str(), 1);
  const FileSystem stale = FileSystem::from_environment();
  const bool real =
      stale.current_directory() == std::filesystem::canonical(tree.path("c/QX")).string();
  std::_Exit(on_d && real ? 0 : 1);
}

TEST_F(FaultTest, ALinkedCurrentDirectoryKeepsTheNameTheShellGaveIt) {
  EXPECT_EXIT(check_linked_directory(tree), ::testing::ExitedWithCode(0), "");
}

void read_unreadable_fault() {
  setenv("QX_FAULT", "often:5", 1);
  (void)FileSystem::from_environment();
  std::_Exit(0);
}

TEST(FaultEnvironmentTest, AnUnreadableFaultPlanEndsTheProcessWithCode2) {
  EXPECT_EXIT(read_unreadable_fault(), ::testing::ExitedWithCode(2), "QX_FAULT=\"often:5\"");
}

}  // namespace
}  // namespace qx
