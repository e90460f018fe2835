// Directory entries: rename and link never replace (and keep both files when
// refused), publishing a finished file over another, removal, directories, and
// the DOS codes of each failure.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/files/file_system.h"
#include "platform/files/host_rename.h"
#include "platform/files/tests/files_drive_c.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::DriveC;

class EntriesTest : public ::testing::Test, protected DriveC {
 protected:
  // Gives the tests a second directory on drive C, beside the current directory C:\QX that DriveC
  // has already made.
  EntriesTest() { tree.make_directory("c/FDB/HDR"); }
};

TEST_F(EntriesTest, RenameMovesAcrossDirectoriesAndFindsTheSourceCaseBlind) {
  tree.write("c/FDB/HDR/fdb3.hdr", Bytes{3});
  ASSERT_EQ(files.rename("C:\\FDB\\HDR\\FDB3.HDR", "C:\\QX\\FDB3.TMP"), DOS_OK);
  EXPECT_FALSE(tree.exists("c/FDB/HDR/fdb3.hdr"));
  EXPECT_EQ(tree.read("c/QX/FDB3.TMP"), Bytes{3});  // the new name as spelled
}

// The host tells fdb2.hdr and FDB2.HDR apart, so a plain host rename would succeed and leave two
// files that are one name to DOS. The refusal therefore has to come from the case-blind lookup of
// the new name, and the last check shows that no second spelling appeared.
TEST_F(EntriesTest, RenameOntoAnExistingNameIsRefusedAndKeepsBothFiles) {
  tree.write("c/QX/FDB1.HDR", Bytes{1});
  tree.write("c/QX/fdb2.hdr", Bytes{2});
  EXPECT_EQ(files.rename("FDB1.HDR", "FDB2.HDR"), DOS_ACCESS_DENIED);
  EXPECT_EQ(tree.read("c/QX/FDB1.HDR"), Bytes{1});
  EXPECT_EQ(tree.read("c/QX/fdb2.hdr"), Bytes{2});
  EXPECT_FALSE(tree.exists("c/QX/FDB2.HDR"));
}

TEST_F(EntriesTest, TheFallbackRenameAlsoNeverReplaces) {
  tree.write("c/QX/A", Bytes{1});
  tree.write("c/QX/B", Bytes{2});
  const std::string a = tree.path("c/QX/A").string();
  const std::string b = tree.path("c/QX/B").string();
  // This helper takes host paths and returns an errno value, not a DOS code. The link has to come
  // before the unlink: when B exists the link fails with EEXIST while A still has its name, so
  // neither file is lost.
  EXPECT_EQ(link_then_unlink(a, b), EEXIST);
  EXPECT_EQ(tree.read("c/QX/A"), Bytes{1});
  EXPECT_EQ(tree.read("c/QX/B"), Bytes{2});
  const std::string c = tree.path("c/QX/C").string();
  EXPECT_EQ(link_then_unlink(a, c), 0);
  EXPECT_FALSE(tree.exists("c/QX/A"));
  EXPECT_EQ(tree.read("c/QX/C"), Bytes{1});
}

TEST_F(EntriesTest, ALinkIsASecondNameOfTheSameFileAndNeverReplaces) {
  tree.write("c/QX/FILES.QX", Bytes{1});
  ASSERT_EQ(files.link("Files.QX", "Files.Old"), DOS_OK);
  struct stat first {};
  struct stat second {};
  ASSERT_EQ(::stat(tree.path("c/QX/FILES.QX").c_str(), &first), 0);
  ASSERT_EQ(::stat(tree.path("c/QX/Files.Old").c_str(), &second), 0);
  // Both names lie in one directory, so equal inode numbers mean one file with two names; a copy
  // would have a number of its own.
  EXPECT_EQ(first.st_ino, second.st_ino);
  EXPECT_EQ(files.link("Files.QX", "FILES.OLD"), DOS_ACCESS_DENIED) << "the name is taken";
  std::filesystem::create_symlink(tree.path("c/QX/FILES.QX"), tree.path("c/QX/LINKED"));
  EXPECT_EQ(files.link("LINKED", "OTHER"), DOS_ACCESS_DENIED) << "a link is not linked";
  EXPECT_FALSE(tree.exists("c/QX/OTHER"));
  EXPECT_EQ(files.link("MISSING", "OTHER"), DOS_FILE_NOT_FOUND);
}

// The two codes differ by what is missing. A missing file in a directory that exists gives file
// not found; a missing directory, or drive E, which DriveC does not map, gives path not found,
// whether it stands in the old name or the new one.
TEST_F(EntriesTest, FailedRenamesGiveTheirDosCodes) {
  tree.write("c/QX/HERE.DAT", Bytes{1});
  struct Case {
    const char* from;
    const char* to;
    DosCode code;
  } cases[] = {
      {"GONE.DAT", "NEW.DAT", DOS_FILE_NOT_FOUND},
      {"C:\\NODIR\\GONE.DAT", "NEW.DAT", DOS_PATH_NOT_FOUND},
      {"HERE.DAT", "C:\\NODIR\\NEW.DAT", DOS_PATH_NOT_FOUND},
      {"HERE.DAT", "E:\\NEW.DAT", DOS_PATH_NOT_FOUND},
      {"E:\\HERE.DAT", "NEW.DAT", DOS_PATH_NOT_FOUND},
      {"HERE.DAT", "here.dat", DOS_ACCESS_DENIED},  // the same file by another spelling
  };
  for (const Case& c : cases) EXPECT_EQ(files.rename(c.from, c.to), c.code) << c.from << " " << c.to;
  EXPECT_EQ(tree.read("c/QX/HERE.DAT"), Bytes{1});
}

TEST_F(EntriesTest, RenameToAnotherHostFileSystemIsNotSameDevice) {
  namespace fs = std::filesystem;
  struct stat treeinfo{};
  struct stat shm_info{};
  // The test needs two devices. With /dev/shm on the tree's own device the rename would not cross
  // file systems and could not give this code, so the test is skipped.
  if (stat("/dev/shm", &shm_info) != 0 || stat(tree.root().c_str(), &treeinfo) != 0 ||
      shm_info.st_dev == treeinfo.st_dev) {
    GTEST_SKIP() << "no second file system at /dev/shm";
  }
  // The target is an absolute host path rather than a DOS one, as no drive of the map reaches
  // /dev/shm. It borrows the name of the tree's root directory.
  const std::string target = "/dev/shm/" + tree.root().filename().string();
  tree.write("c/QX/MOVE.DAT", Bytes{5});
  EXPECT_EQ(files.rename("MOVE.DAT", target), DOS_NOT_SAME_DEVICE);
  EXPECT_EQ(tree.read("c/QX/MOVE.DAT"), Bytes{5});
  EXPECT_FALSE(fs::exists(target));
}

// Unlike rename, replace may take a name that is in use. Both names are looked up case-blind, so
// the three new bytes arrive under FILES.QX although the call spells it Files.QX.
TEST_F(EntriesTest, ReplacePublishesOverTheTargetOrCreatesIt) {
  tree.write("c/QX/FILES.QX", Bytes{1, 1});
  tree.write("c/QX/Files.NEW", Bytes{2, 2, 2});
  ASSERT_EQ(files.replace("FILES.NEW", "Files.QX"), DOS_OK);
  EXPECT_EQ(tree.read("c/QX/FILES.QX"), (Bytes{2, 2, 2}));  // the existing name is kept
  EXPECT_FALSE(tree.exists("c/QX/Files.NEW"));
  EXPECT_FALSE(tree.exists("c/QX/Files.QX"));

  // With no file under the target name, replace works as a plain move, here into another
  // directory.
  tree.write("c/QX/X.$$$", Bytes{7});
  ASSERT_EQ(files.replace("X.$$$", "C:\\FDB\\HDR\\FDB1.HDR"), DOS_OK);
  EXPECT_EQ(tree.read("c/FDB/HDR/FDB1.HDR"), Bytes{7});
}

// A host rename asks for write permission on the directories, not on the file it replaces, so the
// host alone would let FILES.NEW overwrite a read-only FILES.QX. The refusal depends on the file
// layer looking at the target's owner-write bit first, and both files must come through unchanged.
TEST_F(EntriesTest, ReplaceRefusesAMissingFileAndAReadOnlyTarget) {
  EXPECT_EQ(files.replace("NONE.NEW", "FILES.QX"), DOS_FILE_NOT_FOUND);
  tree.write("c/QX/FILES.QX", Bytes{1});
  tree.write("c/QX/FILES.NEW", Bytes{2});
  make_read_only("c/QX/FILES.QX");
  EXPECT_EQ(files.replace("FILES.NEW", "FILES.QX"), DOS_ACCESS_DENIED);
  EXPECT_EQ(tree.read("c/QX/FILES.QX"), Bytes{1});
  EXPECT_EQ(tree.read("c/QX/FILES.NEW"), Bytes{2});
}

TEST_F(EntriesTest, RemoveDeletesFilesOnly) {
  tree.write("c/QX/old.dat", Bytes{1});
  ASSERT_EQ(files.remove("OLD.DAT"), DOS_OK);
  EXPECT_FALSE(tree.exists("c/QX/old.dat"));
  tree.write("c/QX/LOCKED.DAT", Bytes{1});
  // As with replace, the host would unlink a file without its write bit, because only the
  // directory's permissions count there. The DOS rule that a read-only file cannot be deleted has
  // to be kept by the file layer.
  make_read_only("c/QX/LOCKED.DAT");
  struct Case {
    const char* path;
    DosCode code;
  } cases[] = {
      {"OLD.DAT", DOS_FILE_NOT_FOUND},
      {"C:\\NODIR\\OLD.DAT", DOS_PATH_NOT_FOUND},
      {"E:\\OLD.DAT", DOS_PATH_NOT_FOUND},
      {"LOCKED.DAT", DOS_ACCESS_DENIED},
      {"C:\\FDB", DOS_ACCESS_DENIED},
  };
  // OLD.DAT was removed above, so asking for it again gives file not found. C:\FDB exists but is a
  // directory, which remove refuses with access denied.
  for (const Case& c : cases) EXPECT_EQ(files.remove(c.path), c.code) << c.path;
  EXPECT_TRUE(tree.exists("c/QX/LOCKED.DAT"));
  EXPECT_TRUE(tree.exists("c/FDB/HDR"));
}

TEST_F(EntriesTest, MakeDirectoryAndSyncDirectory) {
  ASSERT_EQ(files.make_directory("C:\\FDB\\Txt"), DOS_OK);
  EXPECT_TRUE(std::filesystem::is_directory(tree.path("c/FDB/Txt")));
  // The host would accept TXT beside Txt, so this too rests on the case-blind lookup.
  EXPECT_EQ(files.make_directory("C:\\fdb\\TXT"), DOS_ACCESS_DENIED);  // exists, found case-blind
  EXPECT_EQ(files.make_directory("C:\\NODIR\\TXT"), DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files.make_directory("E:\\TXT"), DOS_PATH_NOT_FOUND);

  tree.write("c/QX/FILES.QX", Bytes{1});
  EXPECT_EQ(files.sync_directory("C:\\QX"), DOS_OK);
  EXPECT_EQ(files.sync_directory("C:\\QX\\FILES.QX"), DOS_OK);  // the directory holding it
  EXPECT_EQ(files.sync_directory("C:\\NODIR"), DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files.sync_directory("C:\\NODIR\\X"), DOS_PATH_NOT_FOUND);
}

}  // namespace
}  // namespace qx
