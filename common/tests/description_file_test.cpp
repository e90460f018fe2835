// Reading and appending descriptions in an area's TXT file.
#include <sys/resource.h>

#include <csignal>

#include "common/tests/database_test_fixture.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::to_bytes;

// The operations under test pass data through db: a read fills description_buffer and
// description_length, and append_description writes them out and updates working_hdr. The order of
// calls in each test therefore matters.
class DescriptionTest : public DatabaseTest {
 public:
  void write_txt(int area, const Bytes& txt) { bbs.write(path(DatabaseKind::txt, area), txt); }
  // The count must not exceed the buffer's size, or the end iterator would lie outside it.
  Bytes buffer_start(size_t count) const {
    return Bytes(db.description_buffer.begin(), db.description_buffer.begin() + static_cast<std::ptrdiff_t>(count));
  }
  // mark_record_deleted is what reads working_hdr in a move; give it one record.
  void read_some_hdr(int area) {
    // Record numbers start at 1, so the single record written here is number 1. It also ends up
    // marked deleted on disk, which these tests do not look at.
    bbs.write(path(DatabaseKind::hdr, area), testing::records_bytes(std::vector{testing::make_hdr({.name = "A", .description = ""}, 0)}));
    ASSERT_EQ(mark_record_deleted(db, AreaNumber{area}, static_cast<RecordNumber>(1)), RecordOutcome::done);
  }
};

// The length counts the closing zero: from offset 2, "Hello" gives 6. When the file ends first,
// the zero is supplied, so "cdef" gives 5, and an offset at or past the end gives an empty
// description of length 1 rather than an error.
TEST_F(DescriptionTest, ReadStopsAtTheFirstZeroByte) {
  const struct {
    const char* what;
    Bytes txt;
    uint32_t offset;
    uint16_t length;
    Bytes start;
  } cases[] = {
      {"five characters", to_bytes(std::string("xxHello\0more\0", 13)), 2, 6, to_bytes(std::string("Hello\0", 6))},
      {"at the start", to_bytes(std::string("ab\0", 3)), 0, 3, to_bytes(std::string("ab\0", 3))},
      {"empty description", to_bytes(std::string("ab\0\0", 4)), 3, 1, Bytes{0}},
      {"offset at the end", to_bytes("abc"), 3, 1, Bytes{0}},
      {"offset past the end", to_bytes("abc"), 4000, 1, Bytes{0}},
      {"no zero before the end", to_bytes("abcdef"), 2, 5, to_bytes(std::string("cdef\0", 5))},
      {"empty file", Bytes{}, 0, 1, Bytes{0}},
  };
  for (const auto& c : cases) {
    write_txt(4, c.txt);
    // None of the test texts contains 0xEE, so a byte of that value found after the read is one
    // the read did not clear.
    std::fill(db.description_buffer.begin(), db.description_buffer.end(), uint8_t{0xEE});
    read_description(db, AreaNumber{4}, c.offset);
    EXPECT_EQ(db.description_length, c.length) << c.what;
    EXPECT_EQ(buffer_start(c.start.size()), c.start) << c.what;
    // The expected bytes include the closing zero, which the text view leaves out.
    EXPECT_EQ(db.description_text(),
              std::string_view(reinterpret_cast<const char*>(c.start.data()), c.start.size() - 1))
        << c.what;
    EXPECT_EQ(std::count(db.description_buffer.begin(), db.description_buffer.end(), 0xEE), 0)
        << c.what << ": the buffer is zeroed first";
    EXPECT_TRUE(db.description_ready()) << c.what;
  }
}

// A reader that keeps the file open gives, description after description, what
// read_description gives for each; a file missing at the first read is said
// so, and is opened at the next.
TEST_F(DescriptionTest, AReaderGivesEachDescriptionAsAReadAlone) {
  // The reader is made while the TXT file does not exist yet; the failure shows up only in the
  // result of the first read.
  DescriptionReader reader(db, AreaNumber{4});
  const RecordResult missing = reader.read(0);
  EXPECT_EQ(missing.outcome, RecordOutcome::not_opened);
  EXPECT_EQ(missing.code, DOS_FILE_NOT_FOUND);
  EXPECT_FALSE(db.description_ready());
  write_txt(4, to_bytes(std::string("first\0second one\0\0tail", 22)));
  // The descriptions start at 0, 6, 17 and 18, the one at 17 being empty. 22 is the end of the
  // file, 25 and 4000 lie past it, and the final 0 makes the reader go back after it has met the
  // end.
  for (const uint32_t offset : {0u, 6u, 17u, 18u, 22u, 25u, 4000u, 0u}) {
    ASSERT_EQ(reader.read(offset), RecordOutcome::done) << offset;
    // These must be copies, because the read_description below fills the same buffer and length
    // again.
    const Bytes buffer = db.description_buffer;
    const uint16_t length = db.description_length;
    ASSERT_EQ(read_description(db, AreaNumber{4}, offset), RecordOutcome::done) << offset;
    EXPECT_EQ(buffer, db.description_buffer) << offset;
    EXPECT_EQ(length, db.description_length) << offset;
  }
}

TEST_F(DescriptionTest, NoZeroWithinTheBufferGivesItsWholeSize) {
  // From offset 10 there are 32990 bytes left, more than the buffer's 32000, so it fills up
  // without a zero.
  write_txt(1, Bytes(DESCRIPTION_BUFFER_SIZE + 1000, 'x'));
  read_description(db, AreaNumber{1}, 10);
  EXPECT_EQ(db.description_length, DESCRIPTION_BUFFER_SIZE);
  EXPECT_EQ(db.description_text(), std::string(DESCRIPTION_BUFFER_SIZE, 'x'));
  // This only supplies the HDR record that the append requires; the description read above stays
  // in the buffer.
  read_some_hdr(2);
  write_txt(2, to_bytes("old"));
  ASSERT_EQ(append_description(db, AreaNumber{2}), RecordOutcome::done);
  const Bytes txt = bbs.read(path(DatabaseKind::txt, 2));
  ASSERT_EQ(txt.size(), 3 + DESCRIPTION_BUFFER_SIZE) << "all 32000 bytes, no zero added";
  EXPECT_EQ(txt.back(), 'x');
  EXPECT_EQ(db.working_hdr.description_offset(), 3u);
  // A zero in the buffer's last byte ends a description one shorter.
  write_txt(3, Bytes(DESCRIPTION_BUFFER_SIZE - 1, 'y'));
  // The 31999 characters leave the buffer's last byte zero. The length is 32000 as in the case
  // above, so only that last byte tells whether the text is 32000 or 31999 long.
  read_description(db, AreaNumber{3}, 0);
  EXPECT_EQ(db.description_length, DESCRIPTION_BUFFER_SIZE);
  EXPECT_EQ(db.description_text(), std::string(DESCRIPTION_BUFFER_SIZE - 1, 'y'));
}

TEST_F(DescriptionTest, ALengthBeyondTheBufferAppendsTheBufferOnly) {
  write_txt(1, to_bytes(std::string("short\0", 6)));
  write_txt(2, Bytes{});
  read_some_hdr(1);
  read_description(db, AreaNumber{1}, 0);
  // This is the largest 16-bit value. Taken at its word, the append would read 33535 bytes past
  // the end of the buffer.
  db.description_length = 65535;
  ASSERT_EQ(append_description(db, AreaNumber{2}), RecordOutcome::done);
  EXPECT_EQ(bbs.read(path(DatabaseKind::txt, 2)).size(), DESCRIPTION_BUFFER_SIZE);
}

TEST_F(DescriptionTest, AppendWritesTheLengthAtTheOldEndAndPointsTheHeaderThere) {
  const struct {
    const char* what;
    Bytes source;
    uint32_t offset;
    Bytes appended;
  } cases[] = {
      {"five characters", to_bytes(std::string("Hello\0", 6)), 0, to_bytes(std::string("Hello\0", 6))},
      {"past the end", to_bytes("abc"), 99, Bytes{0}},
  };
  for (const auto& c : cases) {
    write_txt(1, c.source);
    const Bytes target(4000, 'T');
    write_txt(9, target);
    // The old size, 4000, is the offset the header must receive, since the description goes in
    // right behind the old bytes.
    read_some_hdr(1);
    // The description has to be read anew in each round, because an append uses it up.
    read_description(db, AreaNumber{1}, c.offset);
    ASSERT_EQ(append_description(db, AreaNumber{9}), RecordOutcome::done) << c.what;
    Bytes expected = target;
    expected.insert(expected.end(), c.appended.begin(), c.appended.end());
    EXPECT_EQ(bbs.read(path(DatabaseKind::txt, 9)), expected) << c.what;
    EXPECT_EQ(db.working_hdr.description_offset(), 4000u) << c.what;
    EXPECT_EQ(bbs.read(path(DatabaseKind::txt, 1)), c.source) << c.what << ": source unchanged";
  }
}

// The two conditions are met one at a time, so each refusal has its own cause. The last check
// compares the whole file: one copy of the description shows that the refused calls wrote nothing.
TEST_F(DescriptionTest, AppendNeedsARecordAndADescriptionReadSinceTheLastAppend) {
  write_txt(1, to_bytes(std::string("desc\0", 5)));
  write_txt(9, to_bytes("T"));
  EXPECT_EQ(append_description(db, AreaNumber{9}), RecordOutcome::not_read) << "nothing read yet";
  read_description(db, AreaNumber{1}, 0);
  EXPECT_EQ(append_description(db, AreaNumber{9}), RecordOutcome::not_read) << "no HDR record read";
  read_some_hdr(1);
  EXPECT_EQ(append_description(db, AreaNumber{9}), RecordOutcome::done);
  EXPECT_FALSE(db.description_ready());
  EXPECT_EQ(append_description(db, AreaNumber{9}), RecordOutcome::not_read) << "the same description twice";
  EXPECT_EQ(bbs.read(path(DatabaseKind::txt, 9)), to_bytes(std::string("Tdesc\0", 6)));
}

// A TXT file that cannot be opened is reported with its code and path (the
// program writes "Error <code> Opening <path>"), and nothing is created.
TEST_F(DescriptionTest, TxtFileThatCannotBeOpenedIsReportedInTheResult) {
  const struct {
    const char* what;
    std::string base;
    bool append;
    DosCode code;
    std::string path;
  } cases[] = {
      {"read, missing file", "C:\\QX\\FDB\\", false, DOS_FILE_NOT_FOUND, "C:\\QX\\FDB\\TXT\\FDB5.TXT"},
      {"append, missing file", "C:\\QX\\FDB\\", true, DOS_FILE_NOT_FOUND, "C:\\QX\\FDB\\TXT\\FDB5.TXT"},
      {"read, missing directory", "C:\\QX\\NOFDB\\", false, DOS_PATH_NOT_FOUND, "C:\\QX\\NOFDB\\TXT\\FDB5.TXT"},
  };
  write_txt(1, to_bytes(std::string("desc\0", 5)));
  for (const auto& c : cases) {
    // An append checks for a record and a description first. Without these reads from area 1 the
    // result would be not_read, and the missing file would never be tried.
    if (c.append) {
      read_some_hdr(1);
      ASSERT_EQ(read_description(db, AreaNumber{1}, 0), RecordOutcome::done);
    }
    // The base is changed only after the preparation, which needs the real directory. The names
    // are built from it at the time of the call, as the expected paths show.
    db.file_base_path = c.base;
    const RecordResult result = c.append ? append_description(db, AreaNumber{5}) : read_description(db, AreaNumber{5}, 0);
    EXPECT_EQ(result.outcome, RecordOutcome::not_opened) << c.what;
    EXPECT_EQ(result.kind, DatabaseKind::txt) << c.what;
    EXPECT_EQ(result.code, c.code) << c.what;
    EXPECT_EQ(result.path, c.path) << c.what;
    if (!c.append) {
      // With no description ready, an append after a failed read cannot write old data.
      EXPECT_FALSE(db.description_ready()) << c.what;
    }
    // path() uses this base too, so the next round and the check after the loop need it restored.
    db.file_base_path = testing::BbsFixture::FILE_BASE_PATH;
  }
  EXPECT_FALSE(bbs.exists(path(DatabaseKind::txt, 5))) << "nothing is created";
}

// A write that comes short (a full disk) must not leave part of a description
// behind: the file is cut back to its old size and the program stops with 101.
TEST_F(DescriptionTest, ShortWriteCutsTheFileBackAndStops) {
  write_txt(1, to_bytes(std::string("a description of some length\0", 29)));
  const Bytes target(500, 'T');
  write_txt(9, target);
  read_some_hdr(1);
  read_description(db, AreaNumber{1}, 0);
  const uint32_t offset_before = db.working_hdr.description_offset();

  // The file size limit lets the first bytes through and refuses the rest.
  rlimit old_limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // By default SIGXFSZ ends the process when a write passes the limit. Ignored, it lets the write
  // return short or fail, which is what the test needs.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old_limit;
  // The limit is 510 bytes, so 10 of the 29 description bytes fit behind the 500 old ones. Only
  // the soft limit is lowered, which allows it to be raised again without privileges.
  small.rlim_cur = target.size() + 10;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const DosCode code = stop_code([&] { (void)append_description(db, AreaNumber{9}); });
  // The limit holds for the whole process, so it is lifted before any check can write output or
  // leave the test. stop_code catches the run-time stop, so control gets here.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);

  EXPECT_EQ(code, DOS_DISK_WRITE_ERROR);
  EXPECT_EQ(bbs.read(path(DatabaseKind::txt, 9)), target);
  EXPECT_EQ(db.working_hdr.description_offset(), offset_before) << "the header does not point at it";
}

}  // namespace
}  // namespace qx
