// Directory pictures: while a job holds them, name lookups read each directory
// once and the file system's own creates, renames and removes keep them
// current, while a change by anyone else has the directory read again; once
// the hold ends, lookups read the directory afresh.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "platform/files/dos_name.h"
#include "platform/files/file_system.h"
#include "platform/files/tests/files_drive_c.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::DriveC;

class DirectoryPicturesTest : public ::testing::Test, protected DriveC {
 protected:
  DirectoryPicturesTest() { tree.write("c/QX/Old.Dat", Bytes{1}); }
  std::string found(std::string_view dos_path) const {
    const std::string host = files.host_path(dos_path);
    return host.substr(host.rfind('/') + 1);
  }
};

TEST_F(DirectoryPicturesTest, OwnChangesKeepThePictureCurrent) {
  const auto held = files.hold_directory_pictures();
  const auto nested = files.hold_directory_pictures();  // the same pictures
  EXPECT_EQ(found("OLD.DAT"), "Old.Dat");
  ASSERT_EQ(files.rename("old.dat", "Mid.Dat"), DOS_OK);
  EXPECT_EQ(found("OLD.DAT"), "OLD.DAT");  // gone: spelled as asked
  EXPECT_EQ(found("MID.DAT"), "Mid.Dat");
  ASSERT_EQ(files.create("New.Dat", 1).code, DOS_OK);
  EXPECT_EQ(found("NEW.DAT"), "New.Dat");
  ASSERT_EQ(files.remove("NEW.DAT"), DOS_OK);
  EXPECT_EQ(found("new.dat"), "new.dat");
  ASSERT_EQ(files.make_directory("Sub"), DOS_OK);
  ASSERT_EQ(files.create("SUB\\Inner.Dat", 1).code, DOS_OK);
  EXPECT_EQ(found("sub\\inner.dat"), "Inner.Dat");
}

// A directory part is resolved once per hold; an entry made, renamed or
// removed above it must lead the next lookup to the directory now there.
TEST_F(DirectoryPicturesTest, DirectoriesMadeOrRenamedAboveAResolvedPathAreFollowed) {
  const auto held = files.hold_directory_pictures();
  const auto host = [&](std::string_view relative) { return (tree.root() / relative).string(); };
  EXPECT_EQ(files.host_path("SUB\\A.DAT"), host("c/QX/SUB/A.DAT"));  // not there: as spelled
  ASSERT_EQ(files.make_directory("Sub"), DOS_OK);
  ASSERT_EQ(files.create("sub\\A.Dat", 1).code, DOS_OK);
  EXPECT_EQ(files.host_path("SUB\\A.DAT"), host("c/QX/Sub/A.Dat"));
  ASSERT_EQ(files.rename("SUB", "Other"), DOS_OK);
  EXPECT_EQ(files.host_path("SUB\\A.DAT"), host("c/QX/SUB/A.DAT"));
  EXPECT_EQ(files.host_path("OTHER\\A.DAT"), host("c/QX/Other/A.Dat"));
  // Names that the parser changes take its way: "A.DAT." is A.DAT.
  EXPECT_EQ(files.host_path("OTHER\\A.DAT."), host("c/QX/Other/A.Dat"));
  EXPECT_EQ(files.host_path("OTHER\\..\\OLD.DAT"), host("c/QX/Old.Dat"));
}

// An exact match wins, else the first match in byte order, as without pictures.
TEST_F(DirectoryPicturesTest, LookupsFollowTheCaseRule) {
  tree.write("c/QX/TWO.DAT", Bytes{3});
  tree.write("c/QX/Two.Dat", Bytes{4});
  const auto held = files.hold_directory_pictures();
  EXPECT_EQ(found("Two.Dat"), "Two.Dat");
  EXPECT_EQ(found("two.dat"), "TWO.DAT");
}

TEST_F(DirectoryPicturesTest, OutsideAHoldEveryLookupReadsTheDirectory) {
  {
    const auto held = files.hold_directory_pictures();
    EXPECT_EQ(found("LATER.DAT"), "LATER.DAT");
  }
  tree.write("c/QX/Later.Dat", Bytes{2});
  EXPECT_EQ(found("LATER.DAT"), "Later.Dat");
}

// Another program (an upload landing in an area) may change a directory while
// a job holds its picture: a name it made or took away must be seen, also
// among this file system's own changes of the same directory and names.
TEST_F(DirectoryPicturesTest, ChangesByOthersInsideAHoldAreSeen) {
  const auto held = files.hold_directory_pictures();
  EXPECT_EQ(found("LATER.DAT"), "LATER.DAT");
  tree.write("c/QX/Later.Dat", Bytes{2});
  EXPECT_EQ(found("LATER.DAT"), "Later.Dat");
  ASSERT_EQ(files.create("Own.Dat", 1).code, DOS_OK);
  tree.write("c/QX/Next.Dat", Bytes{3});
  ASSERT_EQ(files.rename("OWN.DAT", "Moved.Dat"), DOS_OK);
  EXPECT_EQ(found("NEXT.DAT"), "Next.Dat");
  EXPECT_EQ(found("MOVED.DAT"), "Moved.Dat");
  // Gone by other hands, then made again in another case by them.
  std::filesystem::remove(tree.path("c/QX/Moved.Dat"));
  tree.write("c/QX/moved.dat", Bytes{4});
  EXPECT_EQ(found("MOVED.DAT"), "moved.dat");
  std::filesystem::remove(tree.path("c/QX/Old.Dat"));
  EXPECT_EQ(found("OLD.DAT"), "OLD.DAT");
}

// Every job after the first watches through the same descriptor: what
// happened between two jobs, or was left unread at the end of the first,
// does not stand in the way of the second seeing others' changes.
TEST_F(DirectoryPicturesTest, EachHoldSeesOthersChangesAndNoDescriptorAccumulates) {
  const auto open_descriptors = [] {
    const auto listing = std::filesystem::directory_iterator("/proc/self/fd");
    return std::distance(std::filesystem::begin(listing), std::filesystem::end(listing));
  };
  {
    const auto held = files.hold_directory_pictures();
    EXPECT_EQ(found("OLD.DAT"), "Old.Dat");
    ASSERT_EQ(files.create("Own.Dat", 1).code, DOS_OK);
    tree.write("c/QX/Unread.Dat", Bytes{2});
  }
  std::filesystem::remove(tree.path("c/QX/Old.Dat"));
  const auto before = open_descriptors();
  for (int job = 0; job < 20; ++job) {
    const auto held = files.hold_directory_pictures();
    const std::string name = "Job" + std::to_string(job) + ".Dat";
    EXPECT_EQ(found("OLD.DAT"), "OLD.DAT");
    EXPECT_EQ(found("UNREAD.DAT"), "Unread.Dat");
    tree.write("c/QX/" + name, Bytes{3});
    EXPECT_EQ(found(dos_upper(name)), name);
  }
  EXPECT_EQ(open_descriptors(), before);
}

// A hold keeps the directories it resolved open, but not without end: a job
// that goes through a thousand directories (/CHECK) keeps a few of them.
TEST_F(DirectoryPicturesTest, AHoldKeepsABoundedNumberOfDirectoriesOpen) {
  const auto open_descriptors = [] {
    const auto listing = std::filesystem::directory_iterator("/proc/self/fd");
    return std::distance(std::filesystem::begin(listing), std::filesystem::end(listing));
  };
  const auto before = open_descriptors();
  const auto held = files.hold_directory_pictures();
  for (int area = 1; area <= 300; ++area) {
    const std::string directory = "C:\\FILES\\A" + std::to_string(area) + "\\";
    tree.write("c/FILES/A" + std::to_string(area) + "/X.ZIP", Bytes{1});
    ASSERT_EQ(files.open(directory + "X.ZIP", 1, FileAccess::read_only).code, DOS_OK) << area;
  }
  EXPECT_LE(open_descriptors() - before,
            static_cast<std::ptrdiff_t>(DirectoryPictures::MAX_REMEMBERED) + 8);
}

// A directory made or renamed by others above a resolved one leads the next
// lookup to the directory now there.
TEST_F(DirectoryPicturesTest, DirectoriesRenamedByOthersAreFollowed) {
  tree.write("c/QX/Sub/A.Dat", Bytes{5});
  const auto held = files.hold_directory_pictures();
  const auto host = [&](std::string_view relative) { return (tree.root() / relative).string(); };
  EXPECT_EQ(files.host_path("SUB\\A.DAT"), host("c/QX/Sub/A.Dat"));
  std::filesystem::rename(tree.path("c/QX/Sub"), tree.path("c/QX/sUB"));
  EXPECT_EQ(files.host_path("SUB\\A.DAT"), host("c/QX/sUB/A.Dat"));
  tree.write("c/QX/sUB/b.dat", Bytes{6});
  EXPECT_EQ(files.host_path("SUB\\B.DAT"), host("c/QX/sUB/b.dat"));
}

}  // namespace
}  // namespace qx
