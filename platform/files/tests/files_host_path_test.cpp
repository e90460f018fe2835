// DOS paths to host paths: drive letters, the current directory and drive, host
// paths, and the case-blind lookup of every component.
#include <gtest/gtest.h>

#include "platform/files/dos_path.h"
#include "platform/files/file_system.h"
#include "tests/support/temp_tree.h"

namespace qx {
namespace {

using testing::TempTree;

// Drive C is c/, drive D is d/; the current directory is c/QX.
class HostPathTest : public ::testing::Test {
 protected:
  HostPathTest()
      : files_(DriveMap::parse("C=" + root() + "/c;d=" + root() + "/d/"), root() + "/c/QX") {
    tree_.make_directory("c/QX");
    tree_.make_directory("d/FILES");
  }
  std::string root() const { return tree_.root().string(); }

  TempTree tree_;
  FileSystem files_;
};

TEST_F(HostPathTest, MapsDrivesTheCurrentDirectoryAndHostPaths) {
  const std::string r = root();
  struct Case {
    const char* dos;
    std::string host;
  } cases[] = {
      {"C:\\QX\\CONFIG.QX", r + "/c/QX/CONFIG.QX"},
      {"c:\\qx\\config.qx", r + "/c/QX/config.qx"},  // QX exists, config.qx does not
      {"D:\\FILES\\A.ZIP", r + "/d/FILES/A.ZIP"},
      {"d:/files/a.zip", r + "/d/FILES/a.zip"},
      {"C:\\", r + "/c"},
      {"D:", r + "/d"},                      // D's "current directory" is its root
      {"C:FILES.QX", r + "/c/QX/FILES.QX"},  // C holds the current directory
      {"FILES.QX", r + "/c/QX/FILES.QX"},
      {"Sub\\New.Txt", r + "/c/QX/Sub/New.Txt"},
      {"", r + "/c/QX"},
      {"\\QX\\X", r + "/c/QX/X"},  // the root of the current drive
      {"..\\X", r + "/c/X"},  // the current directory's parent: the sysop's
      {"C:\\..\\..\\X", ""},  // on a drive, "." and ".." are refused
      {"C:\\QX\\.\\Y\\..\\Z", ""},
      {"C:\\QX\\\\Z\\", r + "/c/QX/Z"},
      {"E:\\X", ""},  // not mapped
      {"e:X", ""},
      {"?:\\X", ""},  // no drive map holds "?:"
      {"?:X", ""},
      {"?:/etc/passwd", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(files_.host_path(c.dos), c.host) << c.dos;
  // A host path stands as it is; backslashes joined onto it by a program still separate.
  EXPECT_EQ(files_.host_path(r + "/c/QX\\CONFIG.QX"), r + "/c/QX/CONFIG.QX");
  EXPECT_EQ(files_.host_path("/"), "/");
}

TEST_F(HostPathTest, TheCurrentDriveIsTheOneHoldingTheCurrentDirectory) {
  FileSystem on_d(DriveMap::parse("C=" + root() + "/c;D=" + root() + "/d"), root() + "/d/FILES");
  EXPECT_EQ(on_d.host_path("\\X"), root() + "/d/X");
  EXPECT_EQ(on_d.host_path("C:X"), root() + "/c/X");
  FileSystem nowhere(DriveMap::parse("D=" + root() + "/d"), root());
  EXPECT_EQ(nowhere.host_path("\\X"), "");  // C: is current and not mapped
  EXPECT_EQ(nowhere.host_path("X"), root() + "/X");
}

TEST_F(HostPathTest, ADriveWhoseDirectoryIsMissingKeepsThePathAsSpelled) {
  FileSystem gone(DriveMap::parse("C=" + root() + "/none"), root());
  EXPECT_EQ(gone.host_path("C:\\QX\\FILES.QX"), root() + "/none/QX/FILES.QX");
  EXPECT_EQ(gone.open("C:\\QX\\FILES.QX", 1, FileAccess::read_only).code, DOS_PATH_NOT_FOUND);
}

TEST_F(HostPathTest, FindsEveryComponentCaseBlindExactMatchFirst) {
  tree_.write_text("c/QX/Fdb/HDR/fdb1.hdr", "lower");
  tree_.write_text("c/QX/Fdb/HDR/FDB1.HDR", "upper");
  tree_.write_text("c/QX/Fdb/HDR/Fdb2.Hdr", "mixed");
  tree_.write_text("c/QX/Fdb/HDR/fDB2.HDR", "other");
  const std::string hdr = root() + "/c/QX/Fdb/HDR/";
  EXPECT_EQ(files_.host_path("C:\\QX\\FDB\\hdr\\FDB1.HDR"), hdr + "FDB1.HDR");  // exact wins
  EXPECT_EQ(files_.host_path("C:\\QX\\FDB\\hdr\\fdb1.hdr"), hdr + "fdb1.hdr");
  // No exact match: the first in byte order ("F" < "f").
  EXPECT_EQ(files_.host_path("C:\\QX\\FDB\\hdr\\FDB1.Hdr"), hdr + "FDB1.HDR");
  EXPECT_EQ(files_.host_path("C:\\QX\\FDB\\hdr\\FDB2.HDR"), hdr + "Fdb2.Hdr");
  // Components after a missing one stay as spelled.
  EXPECT_EQ(files_.host_path("C:\\QX\\NEW\\fdb\\X.Y"), root() + "/c/QX/NEW/fdb/X.Y");
}

TEST_F(HostPathTest, LooksAgainEveryTime) {
  EXPECT_EQ(files_.host_path("C:\\QX\\LATE.DAT"), root() + "/c/QX/LATE.DAT");
  tree_.write_text("c/QX/late.dat", "x");
  EXPECT_EQ(files_.host_path("C:\\QX\\LATE.DAT"), root() + "/c/QX/late.dat");
}

// A path from a data file reaches a file only on a drive it names: a host
// path, one on the current drive or directory, is on no drive, whatever is there.
TEST_F(HostPathTest, APathFromADataFileWithoutADriveIsOnNoDrive) {
  tree_.write_text("outside/secret.txt", "keep");
  const std::string outside = root() + "/outside/secret.txt";
  const std::string paths[] = {outside, "\\QX\\CONFIG.QX", "CONFIG.QX", "..\\outside\\secret.txt"};
  for (const std::string& path : paths) {
    const std::string kept = on_named_drive(path);
    EXPECT_EQ(kept, "?:" + path);
    EXPECT_EQ(files_.host_path(kept), "") << kept;
    EXPECT_EQ(files_.open(kept, 1, FileAccess::read_only).code, DOS_PATH_NOT_FOUND) << kept;
  }
  EXPECT_EQ(on_named_drive("d:\\FILES\\"), "d:\\FILES\\");
  EXPECT_EQ(on_named_drive("E:\\GONE\\"), "E:\\GONE\\");  // named, if missing
}

TEST(DosPathTest, SplitsTheStartAndTheComponents) {
  const DosPath drive = parse_dos_path("d:\\FILES\\.\\A.ZIP");
  EXPECT_EQ(drive.start, DosPath::Start::drive_root);
  EXPECT_EQ(drive.drive, 'D');
  EXPECT_EQ(drive.components, (std::vector<std::string>{"FILES", "A.ZIP"}));

  const DosPath relative = parse_dos_path("..\\..\\X\\..\\Y");
  EXPECT_EQ(relative.start, DosPath::Start::current_directory);
  EXPECT_EQ(relative.parent_steps, 2);
  EXPECT_EQ(relative.components, (std::vector<std::string>{"Y"}));

  EXPECT_EQ(parse_dos_path("\\QX").start, DosPath::Start::drive_root);
  EXPECT_EQ(parse_dos_path("\\QX").drive, 0);
  EXPECT_EQ(parse_dos_path("C:QX").start, DosPath::Start::drive_current);
  EXPECT_EQ(parse_dos_path("/srv/x").start, DosPath::Start::host_root);
  EXPECT_EQ(parse_dos_path("/../x").components, (std::vector<std::string>{"x"}));
  EXPECT_EQ(parse_dos_path("1:X").start, DosPath::Start::current_directory);
  EXPECT_EQ(parse_dos_path("?:\\X").drive, NO_SUCH_DRIVE);
  EXPECT_EQ(parse_dos_path("C:\\QX.\\README.").components,
            (std::vector<std::string>{"QX", "README"}));
  EXPECT_EQ(parse_dos_path("...").components, (std::vector<std::string>{"..."}));
}

TEST(DosPathTest, ADirectoryPathEndsWithOneBackslashWithinItsCapacity) {
  const struct {
    std::string text;
    size_t capacity;
    std::string expected;
  } cases[] = {
      {"C:\\FILES", std::string::npos, "C:\\FILES\\"},
      {"C:\\FILES\\", std::string::npos, "C:\\FILES\\"},
      {"", std::string::npos, "\\"},
      {std::string(300, 'p'), std::string::npos, std::string(300, 'p') + "\\"},
      {"C:\\FILES", 8, "C:\\FILES"},   // the backslash does not fit
      {"C:\\FILE", 8, "C:\\FILE\\"},
      {"C:\\FILES\\", 5, "C:\\FI"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(with_trailing_backslash(c.text, c.capacity), c.expected)
        << c.text << "/" << c.capacity;
  }
}

}  // namespace
}  // namespace qx
