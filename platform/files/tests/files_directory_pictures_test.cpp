// Directory pictures: while a job holds them, name lookups read each directory
// once and the file system's own creates, renames and removes keep them
// current, and a change by anyone else is taken in by the name the kernel
// tells; only when the kernel lost count is the directory read again. Once
// the hold ends, lookups read the directory afresh.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/files/dos_name.h"
#include "platform/files/file_system.h"
#include "platform/files/tests/files_drive_c.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::DriveC;
using testing::TempTree;
using testing::write_file;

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

// The pictures on their own, beside another program changing the directory:
// each lookup is answered from the picture, and how often a directory was read
// shows whether a change was taken in by its name or by reading it all again.
class PicturesBesideOthers : public ::testing::Test {
 protected:
  PicturesBesideOthers() {
    for (const char* name : {"Old.Dat", "Two.Dat", "Keep.Dat"}) tree.write(std::string("area/") + name, Bytes{1});
  }
  std::optional<std::string> find(std::string_view name) {
    pictures.catch_up();
    return pictures.find(*hold_host_directory(directory), name);
  }
  // Another program's change, which the pictures hear of from the kernel only.
  void rename_outside(std::string_view from, std::string_view to) const {
    std::filesystem::rename(tree.path("area/" + std::string(from)), tree.path("area/" + std::string(to)));
  }

  TempTree tree;
  const std::string directory = tree.path("area").string();
  DirectoryWatch watch;
  DirectoryPictures pictures{watch};
};

TEST_F(PicturesBesideOthers, ChangesByOthersAreTakenInByNameAndKeepTheCaseRule) {
  EXPECT_EQ(find("OLD.DAT"), "Old.Dat");
  tree.write("area/Later.Dat", Bytes{2});
  rename_outside("Old.Dat", "New.Dat");
  tree.write("area/TWO.DAT", Bytes{3});
  std::filesystem::remove(tree.path("area/Keep.Dat"));
  EXPECT_EQ(find("LATER.DAT"), "Later.Dat");
  EXPECT_EQ(find("OLD.DAT"), std::nullopt);
  EXPECT_EQ(find("new.dat"), "New.Dat");
  // An exact match first, else the first in byte order.
  EXPECT_EQ(find("Two.Dat"), "Two.Dat");
  EXPECT_EQ(find("two.dat"), "TWO.DAT");
  EXPECT_EQ(find("KEEP.DAT"), std::nullopt);
  std::filesystem::remove(tree.path("area/TWO.DAT"));
  EXPECT_EQ(find("two.dat"), "Two.Dat");
  EXPECT_EQ(pictures.pictures_read(), 1u);
}

// This program's own change is in the picture at once, and the kernel tells
// of it later among the others' changes: whichever came last holds.
TEST_F(PicturesBesideOthers, OwnChangesAndOthersInterleavedEndAsTheLastOneSays) {
  EXPECT_EQ(find("KEEP.DAT"), "Keep.Dat");
  tree.write("area/Mine.Dat", Bytes{1});  // others make it ...
  const std::filesystem::path mine = tree.path("area/Mine.Dat");
  std::filesystem::remove(mine);  // ... and we remove it before the news is read
  pictures.removed(mine.string());
  write_file(mine, Bytes{2});  // we make it again
  pictures.added(mine.string());
  std::filesystem::remove(tree.path("area/Keep.Dat"));  // others take one away ...
  tree.write("area/Keep.Dat", Bytes{2});               // ... and bring it back
  rename_outside("Two.Dat", "Gone.Dat");
  tree.write("area/Brief.Dat", Bytes{3});  // others make one that we remove
  std::filesystem::remove(tree.path("area/Brief.Dat"));
  pictures.removed(tree.path("area/Brief.Dat").string());
  EXPECT_EQ(find("BRIEF.DAT"), std::nullopt);
  EXPECT_EQ(find("MINE.DAT"), "Mine.Dat");
  EXPECT_EQ(find("KEEP.DAT"), "Keep.Dat");
  EXPECT_EQ(find("TWO.DAT"), std::nullopt);
  std::filesystem::remove(mine);  // others remove what we made
  EXPECT_EQ(find("MINE.DAT"), std::nullopt);
  EXPECT_EQ(pictures.pictures_read(), 1u);
}

// The kernel keeps a bounded queue of changes; past it, it says only that it
// lost count, and the directory is read again.
TEST_F(PicturesBesideOthers, ADirectoryIsReadAgainOnlyWhenTheKernelLostCount) {
  std::ifstream limit_file("/proc/sys/fs/inotify/max_queued_events");
  long limit = 0;
  if (!(limit_file >> limit) || limit > 200000) GTEST_SKIP() << "queue limit " << limit;
  EXPECT_EQ(find("OLD.DAT"), "Old.Dat");
  // Each rename is two changes.
  const std::string from = tree.path("area/Old.Dat").string();
  const std::string to = tree.path("area/Far.Dat").string();
  for (long i = 0; i <= limit / 2; ++i) {
    ASSERT_EQ(std::rename(from.c_str(), to.c_str()), 0);
    ASSERT_EQ(std::rename(to.c_str(), from.c_str()), 0);
  }
  rename_outside("Old.Dat", "Last.Dat");
  EXPECT_EQ(find("LAST.DAT"), "Last.Dat");
  EXPECT_EQ(find("OLD.DAT"), std::nullopt);
  EXPECT_EQ(pictures.pictures_read(), 2u);
  // Counting again after it: by name.
  rename_outside("Last.Dat", "Final.Dat");
  EXPECT_EQ(find("FINAL.DAT"), "Final.Dat");
  EXPECT_EQ(pictures.pictures_read(), 2u);
}

}  // namespace
}  // namespace qx
