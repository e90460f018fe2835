// Open DOS files on a temporary tree: record positions, block transfers, end of
// file, truncation, read-only refusal (root included) and the DOS codes of
// failed opens, reads and writes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <array>
#include <cstdlib>

#include "platform/files/file_system.h"
#include "platform/files/tests/files_drive_c.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::DriveC;

// The tests open or create DOS files through `files`, work on the returned DosFile, and compare
// the bytes that reach the host tree. Seek, position and size count in records of the size given
// at open, while block transfers count what they moved. Failures come back as DOS codes, so each
// test checks the code as well as the data. The disk-full tests run in a child process because
// they limit the whole process.
class FileSystemTest : public ::testing::Test, protected DriveC {
 protected:
  DosFile open_ok(std::string_view path, uint32_t record_size,
                  FileAccess access = FileAccess::read_write) {
    // A failed open is only recorded here, because the fatal ASSERT macros cannot be used in a
    // function that returns a value. The caller then goes on with whatever file the result holds.
    auto opened = files.open(path, record_size, access);
    EXPECT_EQ(opened.code, DOS_OK) << path;
    return std::move(opened.value);
  }
};

TEST_F(FileSystemTest, RecordsAreWrittenAndReadAtTheirPositions) {
  auto created = files.create("C:\\QX\\DATA.DAT", 4);
  ASSERT_EQ(created.code, DOS_OK);
  DosFile& file = created.value;
  const std::array<std::array<uint8_t, 4>, 3> records = {
      {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}}};
  for (const auto& record : records) ASSERT_EQ(file.write_record(record), DOS_OK);
  // Record 1 of size 4 starts at byte 4, so the read returns 5, 6, 7, 8 and leaves the position at
  // 2.
  ASSERT_EQ(file.seek(1), DOS_OK);
  std::array<uint8_t, 4> read{};
  ASSERT_EQ(file.read_record(read), DOS_OK);
  EXPECT_EQ(read, records[1]);
  EXPECT_EQ(file.position().value, 2u);
  EXPECT_EQ(file.size_in_records().value, 3u);
  // Overwrite the middle record in place.
  ASSERT_EQ(file.seek(1), DOS_OK);
  // Only bytes 4 to 7 change; the third record behind them must survive, so a write in the middle
  // does not cut the file.
  ASSERT_EQ(file.write_record(std::array<uint8_t, 4>{0xAA, 0xBB, 0xCC, 0xDD}), DOS_OK);
  ASSERT_EQ(file.close(), DOS_OK);
  EXPECT_FALSE(file.is_open());
  EXPECT_EQ(tree.read("c/QX/DATA.DAT"), (Bytes{1, 2, 3, 4, 0xAA, 0xBB, 0xCC, 0xDD, 9, 10, 11, 12}));
}

TEST_F(FileSystemTest, APartialLastRecordIsNotCountedAndCannotBeRead) {
  tree.write("c/QX/SHORT.DAT", Bytes{1, 2, 3, 4, 5, 6});
  DosFile file = open_ok("short.dat", 4);
  // Six bytes hold one whole record of four; the two left over are not counted.
  EXPECT_EQ(file.size_in_records().value, 1u);
  EXPECT_FALSE(file.eof().value);
  std::array<uint8_t, 4> record{};
  ASSERT_EQ(file.read_record(record), DOS_OK);
  // Two bytes still follow the position, yet this is the end of file, because no whole record is
  // left.
  EXPECT_TRUE(file.eof().value);
  EXPECT_EQ(file.read_record(record), DOS_READ_PAST_END);
  // A failed read leaves the position where it was.
  EXPECT_EQ(file.position().value, 1u);
}

TEST_F(FileSystemTest, BlocksMoveBytesAndReportTheCount) {
  tree.write("c/QX/TEXT.TXT", Bytes{'a', 'b', 'c', 'd', 'e'});
  DosFile file = open_ok("TEXT.TXT", 1);
  ASSERT_EQ(file.seek(3), DOS_OK);
  std::array<uint8_t, 8> buffer{};
  // From position 3 of five bytes only two are left, although the buffer has room for eight.
  const auto read = file.block_read(buffer);
  EXPECT_EQ(read.code, DOS_OK);  // a short block read is no error
  EXPECT_EQ(read.value, 2u);
  EXPECT_EQ(buffer[0], 'd');
  EXPECT_EQ(buffer[1], 'e');
  EXPECT_TRUE(file.eof().value);
  const Bytes more = {'X', 'Y', 'Z'};
  // The read left the position at 5, the end, so these three bytes extend the file to eight.
  const auto written = file.block_write(more);
  EXPECT_EQ(written.code, DOS_OK);
  EXPECT_EQ(written.value, 3u);
  EXPECT_EQ(file.position().value, 8u);
  EXPECT_EQ(file.block_read(buffer).value, 0u);
  ASSERT_EQ(file.seek(2), DOS_OK);
  // Truncation cuts at the current position: after seek(2) only the first two bytes stay.
  ASSERT_EQ(file.truncate(), DOS_OK);
  // The tree is read while the file is still open, so the result does not rest on close.
  ASSERT_EQ(file.flush(), DOS_OK);
  EXPECT_EQ(tree.read("c/QX/TEXT.TXT"), (Bytes{'a', 'b'}));
}

TEST_F(FileSystemTest, CreateEmptiesAnExistingFileFoundCaseBlind) {
  tree.write("c/QX/files.new", Bytes{1, 2, 3});
  auto created = files.create("C:\\QX\\Files.NEW", 1);
  ASSERT_EQ(created.code, DOS_OK);
  ASSERT_EQ(created.value.close(), DOS_OK);
  EXPECT_EQ(tree.read("c/QX/files.new"), Bytes{});
  EXPECT_FALSE(tree.exists("c/QX/Files.NEW"));
}

TEST_F(FileSystemTest, ReadOnlyFilesAreRefusedForWritingEvenToRoot) {
  tree.write("c/QX/LOCKED.DAT", Bytes{1, 2, 3});
  make_read_only("c/QX/LOCKED.DAT");
  // Without an access argument the open asks for writing too. Host permission bits do not stop
  // root, so the refusal cannot be left to the host.
  EXPECT_EQ(files.open("LOCKED.DAT", 1).code, DOS_ACCESS_DENIED);
  EXPECT_EQ(files.create("LOCKED.DAT", 1).code, DOS_ACCESS_DENIED);
  EXPECT_EQ(tree.read("c/QX/LOCKED.DAT"), (Bytes{1, 2, 3}));  // create cut nothing
  DosFile reader = open_ok("LOCKED.DAT", 1, FileAccess::read_only);
  // A file opened read-only refuses each way of changing it, not just the open for writing.
  EXPECT_EQ(reader.write_record(Bytes{9}), DOS_ACCESS_DENIED);
  EXPECT_EQ(reader.block_write(Bytes{9}).code, DOS_ACCESS_DENIED);
  EXPECT_EQ(reader.truncate(), DOS_ACCESS_DENIED);
  EXPECT_EQ(tree.read("c/QX/LOCKED.DAT"), (Bytes{1, 2, 3}));
}

TEST_F(FileSystemTest, FailedOpensGiveTheirDosCodes) {
  tree.make_directory("c/QX/SUB");
  tree.write("c/QX/PLAIN", Bytes{1});
  struct Case {
    const char* path;
    DosCode code;
  } cases[] = {
      {"C:\\QX\\MISSING.DAT", DOS_FILE_NOT_FOUND},
      {"C:\\NODIR\\MISSING.DAT", DOS_PATH_NOT_FOUND},
      {"C:\\QX\\PLAIN\\X", DOS_PATH_NOT_FOUND},  // a file used as a directory
      {"D:\\QX\\FILES.QX", DOS_PATH_NOT_FOUND},  // unmapped drive
      {"C:\\QX\\SUB", DOS_ACCESS_DENIED},        // a directory is no file
  };
  for (const Case& c : cases) {
    EXPECT_EQ(files.open(c.path, 1).code, c.code) << c.path;
    // The read-only pass matters for the SUB case: POSIX lets a directory be opened for reading,
    // so it must be refused explicitly.
    EXPECT_EQ(files.open(c.path, 1, FileAccess::read_only).code, c.code) << c.path;
  }
  EXPECT_EQ(files.create("C:\\NODIR\\NEW.DAT", 1).code, DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files.create("D:\\NEW.DAT", 1).code, DOS_PATH_NOT_FOUND);
  EXPECT_EQ(files.create("C:\\QX\\SUB", 1).code, DOS_ACCESS_DENIED);
}

TEST_F(FileSystemTest, AClosedFileAnswersFileNotOpen) {
  DosFile never;
  EXPECT_EQ(never.seek(0), DOS_FILE_NOT_OPEN);
  auto created = files.create("A.DAT", 1);
  ASSERT_EQ(created.code, DOS_OK);
  // Moving hands over the open file and leaves the source closed, so closing the source reports an
  // error and cannot close the file under its new owner.
  DosFile moved = std::move(created.value);
  EXPECT_FALSE(created.value.is_open());
  EXPECT_EQ(created.value.close(), DOS_FILE_NOT_OPEN);
  ASSERT_EQ(moved.close(), DOS_OK);
  std::array<uint8_t, 1> byte{};
  EXPECT_EQ(moved.read_record(byte), DOS_FILE_NOT_OPEN);
  EXPECT_EQ(moved.block_write(byte).code, DOS_FILE_NOT_OPEN);
  EXPECT_EQ(moved.eof().code, DOS_FILE_NOT_OPEN);
  EXPECT_EQ(moved.close(), DOS_FILE_NOT_OPEN);
}

// Runs in a child: a file size limit of `room` bytes stops a 16-byte write
// there, as a disk that fills up does (at once with no room at all).
bool write_stops_at(FileSystem& files, const std::string& path, rlim_t room) {
  // By default SIGXFSZ kills the process when a write passes the limit. Ignored, it lets the write
  // fail with an error the code can report.
  signal(SIGXFSZ, SIG_IGN);
  // The hard limit is lowered too, and an unprivileged process cannot raise it again, so this must
  // not run in the test process itself.
  const rlimit limit{room, room};
  if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
  auto created = files.create(path, 16);
  const Bytes record(16, 7);
  // With room for 10 of 16 bytes the host write moves something, but a record is all or nothing,
  // so it must still be an error.
  if (created.value.write_record(record) != DOS_DISK_WRITE_ERROR) return false;
  // The block write has to start at byte 0 again to have the full room before it.
  if (created.value.seek(0) != DOS_OK) return false;
  const auto block = created.value.block_write(record);
  // The same shortage is no error for a block: room 10 gives DOS_OK with a count of 10, room 0
  // gives DOS_OK with 0.
  return block.code == DOS_OK && block.value == room;
}

TEST_F(FileSystemTest, AFullDiskIsAWriteErrorForRecordsAndAShortCountForBlocks) {
  const std::string path = tree.path("c/QX/FULL.DAT").string();
  // The true or false result becomes the child's exit code, the only thing the parent sees of it.
  EXPECT_EXIT(std::_Exit(write_stops_at(files, path, 0) ? 0 : 1), ::testing::ExitedWithCode(0),
              "");
}

TEST_F(FileSystemTest, AWriteCutShortIsNeverSuccess) {
  const std::string path = tree.path("c/QX/LIMIT.DAT").string();
  // Room for 10 bytes takes the path where a write is partly done before the limit stops it,
  // unlike the test above where nothing fits.
  EXPECT_EXIT(std::_Exit(write_stops_at(files, path, 10) ? 0 : 1), ::testing::ExitedWithCode(0),
              "");
}

}  // namespace
}  // namespace qx
