// A path on a drive stays beneath the drive: "." and ".." are refused, and a
// link on the way is followed only when root or the running user owns it. A
// link the BBS's user planted (another owner) makes every operation on the
// path DOS_PATH_NOT_FOUND, as a missing drive does, and what it points at
// stays as it was. The sysop's own host and relative paths are taken as
// written.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/file_system.h"
#include "platform/files/tests/files_drive_c.h"
#include "tests/support/outside_sentinel.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::DriveC;
using testing::OutsideSentinel;

class Beneath : public ::testing::Test, protected DriveC {
 protected:
  Beneath() : sentinel(tree) {
    tree.write("c/QX/FILES.QX", Bytes{1, 2, 3});
    tree.write("c/FILES/UP/A.ZIP", Bytes{7, 7});
  }
  // Every operation a job makes on a file, each of them refused on `path`.
  void expect_every_operation_refused(const std::string& directory) {
    SCOPED_TRACE(directory);
    const std::string file = directory + "SECRET.TXT";
    EXPECT_EQ(files.host_path(file), "");
    EXPECT_EQ(files.open(file, 1, FileAccess::read_only).code, DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.open(file, 1).code, DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.create(file, 1).code, DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.create(directory + "NEW.DAT", 1, Creation::new_only).code, DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.rename("C:\\FILES\\UP\\A.ZIP", directory + "A.ZIP"), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.rename(file, "C:\\FILES\\UP\\SECRET.TXT"), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.replace("C:\\FILES\\UP\\A.ZIP", file), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.remove(file), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.entry_exists(file).code, DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.find(directory + "*.*", ATTR_ANY_FILE).code, DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.find_names(directory + "*.*", ATTR_ANY_FILE).code, DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.file_time(file).code, DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.set_file_time(file, 0x5A000000), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.make_directory(directory + "SUB"), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(files.sync_directory(directory), DOS_PATH_NOT_FOUND);
    EXPECT_EQ(tree.read("c/FILES/UP/A.ZIP"), (Bytes{7, 7}));
  }

  OutsideSentinel sentinel;
};

TEST_F(Beneath, DotsInAPathOnADriveAreRefused) {
  const auto outside = sentinel.contents();
  for (const std::string directory :
       {"C:\\QX\\FDB\\..\\", "C:\\QX\\.\\", "C:\\..\\outside\\", "\\QX\\..\\..\\outside\\",
        "C:..\\outside\\", "c:/QX/./"}) {
    expect_every_operation_refused(directory);
    EXPECT_EQ(files.refusal(directory), "a . or .. in the path");
  }
  EXPECT_EQ(sentinel.contents(), outside);
  EXPECT_EQ(tree.read("c/QX/FILES.QX"), (Bytes{1, 2, 3}));
  // Trailing dots of a name are DOS's own and no component of their own.
  EXPECT_EQ(files.open("C:\\QX.\\FILES.QX.", 1, FileAccess::read_only).code, DOS_OK);
  EXPECT_EQ(files.refusal("C:\\QX\\FILES.QX"), "");
}

TEST_F(Beneath, TheSysopsOwnPathsApplyTheirDots) {
  // A host path (QX may be one) and a path from the current directory.
  const std::string host = tree.path("c/QX/../QX/FILES.QX").string();
  EXPECT_EQ(files.open(host, 1, FileAccess::read_only).code, DOS_OK);
  EXPECT_EQ(files.open("..\\QX\\FILES.QX", 1, FileAccess::read_only).code, DOS_OK);
  EXPECT_EQ(files.open(".\\FILES.QX", 1, FileAccess::read_only).code, DOS_OK);
}

TEST_F(Beneath, ANulByteInAPathIsRefused) {
  const std::string path("C:\\QX\\FILES.QX\0..\\X", 19);
  EXPECT_EQ(files.host_path(path), "");
  EXPECT_EQ(files.open(path, 1, FileAccess::read_only).code, DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files.refusal(path), "a NUL byte in the path");
}

TEST_F(Beneath, AComponentTooLongForTheHostIsAMissingPath) {
  const std::string name(300, 'L');
  EXPECT_EQ(files.open("C:\\" + name + "\\X", 1, FileAccess::read_only).code, DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files.create("C:\\QX\\" + name, 1).code, DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files.find("C:\\" + name + "\\*.*", ATTR_ANY_FILE).code, DOS_PATH_NOT_FOUND);
}

// The plants of the issue: an area's directory, a directory on the way to
// it, and a database directory, each a link of the BBS's user out of the BBS.
TEST_F(Beneath, ALinkOfAnotherOwnerOnTheWayIsRefused) {
  struct Plant {
    const char* at;         // under the tree
    const char* directory;  // the DOS directory reached through it
  };
  const Plant plants[] = {
      {"c/FILES/UP/EVIL", "C:\\FILES\\UP\\EVIL\\"},
      {"c/FILES/WAY", "C:\\FILES\\WAY\\"},
      {"c/QX/FDB/HDR", "C:\\QX\\FDB\\HDR\\"},
  };
  for (const Plant& plant : plants) {
    if (!testing::plant_foreign_link(sentinel.at(""), tree.path(plant.at))) {
      GTEST_SKIP() << "only root can plant a link of another user";
    }
    const auto outside = sentinel.contents();
    expect_every_operation_refused(plant.directory);
    EXPECT_EQ(files.refusal(plant.directory + std::string("FDB1.HDR")),
              tree.path(plant.at).string() + " is a link of user " +
                  std::to_string(testing::OTHER_USER));
    EXPECT_EQ(sentinel.contents(), outside);
    EXPECT_TRUE(testing::is_link(tree.path(plant.at)));
  }
  // Deeper below it too: nothing under a refused link is reached.
  EXPECT_EQ(files.open("C:\\FILES\\WAY\\SUB\\X", 1, FileAccess::read_only).code,
            DOS_PATH_NOT_FOUND);
}

TEST_F(Beneath, TheSysopsLinkIsFollowedAndWhatItSaysIsWalkedAgain) {
  if (geteuid() != 0) GTEST_SKIP() << "only root can plant a link of another user";
  // The sysop's link to another disk, owned by the running user.
  tree.write("disk/AREA/X.ZIP", Bytes{9});
  testing::plant_link(tree.path("disk/AREA"), tree.path("c/FILES/CD"));
  ASSERT_EQ(files.open("C:\\FILES\\CD\\X.ZIP", 1, FileAccess::read_only).code, DOS_OK);
  EXPECT_EQ(files.host_path("C:\\FILES\\CD\\X.ZIP"), tree.path("c/FILES/CD/X.ZIP").string());
  // The sysop's link whose way leads through the BBS user's link.
  ASSERT_TRUE(testing::plant_foreign_link(sentinel.at(""), tree.path("disk/EVIL")));
  testing::plant_link(tree.path("disk/EVIL"), tree.path("c/FILES/VIA"));
  const auto outside = sentinel.contents();
  expect_every_operation_refused("C:\\FILES\\VIA\\");
  EXPECT_EQ(files.refusal("C:\\FILES\\VIA\\"),
            tree.path("disk/EVIL").string() + " is a link of user " +
                std::to_string(testing::OTHER_USER));
  // A relative link text of the sysop's, ".." and all.
  testing::plant_link("../../disk/AREA", tree.path("c/FILES/REL"));
  EXPECT_EQ(files.open("C:\\FILES\\REL\\X.ZIP", 1, FileAccess::read_only).code, DOS_OK);
  EXPECT_EQ(sentinel.contents(), outside);
}

TEST_F(Beneath, ALinkOfAnotherOwnerIsFollowedInTheSysopsHostPath) {
  if (!testing::plant_foreign_link(sentinel.at(""), tree.path("c/FILES/EVIL"))) {
    GTEST_SKIP() << "only root can plant a link of another user";
  }
  // QX and QX_DRIVES are the sysop's: a host path is taken as written.
  const std::string host = tree.path("c/FILES/EVIL").string() + "/secret.txt";
  EXPECT_EQ(files.open(host, 1, FileAccess::read_only).code, DOS_OK);
}

TEST_F(Beneath, ADirectoryStandsToAnotherByWhatItIsNotByItsPath) {
  tree.make_directory("c/QX/FDB/HDR");
  tree.make_directory("c/FILES/UP/SUB");
  testing::plant_link(tree.path("c/QX"), tree.path("c/FILES/SYS"));
  struct Case {
    const char* directory;
    const char* other;
    FileSystem::Placement placement;
  } cases[] = {
      {"C:\\QX\\", "c:\\qx", FileSystem::Placement::same},
      {"C:\\FILES\\SYS\\", "C:\\QX\\", FileSystem::Placement::same},  // the sysop's link
      {"C:\\QX\\FDB\\HDR\\", "C:\\QX\\FDB\\", FileSystem::Placement::inside},
      {"C:\\FILES\\SYS\\FDB\\", "C:\\QX\\", FileSystem::Placement::inside},
      {"C:\\QX\\FDB\\", "C:\\QX\\FDB\\HDR\\", FileSystem::Placement::apart},
      {"C:\\FILES\\UP\\SUB\\", "C:\\QX\\", FileSystem::Placement::apart},
      {"C:\\GONE\\", "C:\\QX\\", FileSystem::Placement::apart},
      {"C:\\QX\\..\\QX\\", "C:\\QX\\", FileSystem::Placement::apart},  // refused: nowhere
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.placement(c.directory, c.other), c.placement) << c.directory << " " << c.other;
  }
}

}  // namespace
}  // namespace qx
