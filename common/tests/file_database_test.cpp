// HDR and IDX record operations: marks, appends, taking IDX records, the
// "Error Reading" messages and the refusal to write what was not read.
#include "common/tests/database_test_fixture.h"

namespace qx {
namespace {

using testing::Bytes;
using testing::make_database;
using testing::pattern_byte;

// Runs the mark, take and write operations on small areas and compares the files and the working
// storage afterwards. A mark reads an HDR record into working_hdr and writes it back with a flag
// set; a take reads an IDX record into working_idx and clears it on disk. The writes then put
// those buffers into an area, at the end for record 0 or over the record with the given number,
// counted from 1. A successful write uses its buffer up, so another read must come before the next
// one.
class RecordOperationTest : public DatabaseTest {
 public:
  // Area `area` with `count` files; record 3 (when there) has the given flags.
  testing::Database write_area(int area, int count, uint8_t third_flags = 0) {
    std::vector<testing::FileDraft> files = sample_files(count);
    // sample_files leaves record 3 without flags and gives record 2 FILE_NOT_AVAILABLE. With fewer
    // than three files the argument has no effect, and record 2 keeps its flag.
    if (count >= 3) files[2].flags = third_flags;
    testing::Database database = make_database(files);
    bbs.write_database(area, database);
    return database;
  }
};

// Both marks write record 3 with their bit set. The buffer then holds the record
// as it was read for a deletion (the record moves on unchanged) and with the
// changed flags for not available.
TEST_F(RecordOperationTest, MarksSetTheirBitAndLeaveTheRecordInTheBuffer) {
  using Mark = RecordResult (*)(FileDatabase&, AreaNumber, RecordNumber);
  // The bit is added to the flags already there: 8 marked deleted becomes 9, and 0xF7 marked not
  // available becomes 0xFF. A bit that is already set stays set, so marking twice changes nothing.
  const struct {
    const char* mark_name;
    Mark mark;
    uint8_t flags;
    uint8_t written;
    bool buffer_as_written;
  } cases[] = {
      {"deleted", mark_record_deleted, 0, 1, false},
      {"deleted", mark_record_deleted, 8, 9, false},
      {"deleted", mark_record_deleted, 1, 1, false},
      {"deleted", mark_record_deleted, 9, 9, false},
      {"deleted", mark_record_deleted, 0x80, 0x81, false},
      {"not available", mark_record_not_available, 0, 8, true},
      {"not available", mark_record_not_available, FILE_FREE, FILE_FREE | 8, true},
      {"not available", mark_record_not_available, 8, 8, true},
      {"not available", mark_record_not_available, 1, 9, true},
      {"not available", mark_record_not_available, 0xF7, 0xFF, true},
  };
  for (const auto& c : cases) {
    // The area is written afresh for each case, as the mark before has changed record 3. The
    // returned copy keeps the records as they were before the mark.
    const testing::Database before = write_area(5, 4, c.flags);
    ASSERT_EQ(c.mark(db, AreaNumber{5}, RecordNumber{3}), RecordOutcome::done) << c.mark_name;
    std::vector<HdrRecord> expected = before.hdr;
    expected[2].set_flags(c.written);
    EXPECT_EQ(bbs.read_hdr(5), expected) << c.mark_name << " " << int{c.flags};
    // For flags 8 and a deletion the file now has 9 while the buffer still has 8. If the buffer
    // took the changed flags, a moved file would arrive deleted in its new area.
    EXPECT_EQ(db.working_hdr, c.buffer_as_written ? expected[2] : before.hdr[2])
        << c.mark_name << " " << int{c.flags};
    EXPECT_TRUE(db.hdr_ready()) << c.mark_name;
  }
}

TEST_F(RecordOperationTest, WriteHdrRecordZeroAppendsAfterTheLastRecord) {
  // The new record becomes number 1 in an empty file, 2 after one record and 58 after 57.
  for (int count : {0, 1, 57}) {
    const testing::Database before = write_area(7, count);
    write_area(2, 3, FILE_LOCKED);
    // This loads working_hdr for the append. It has to be repeated in each pass, because the write
    // uses the record up.
    ASSERT_EQ(mark_record_deleted(db, AreaNumber{2}, static_cast<RecordNumber>(3)), RecordOutcome::done);
    ASSERT_EQ(write_hdr_record(db, AreaNumber{7}, static_cast<RecordNumber>(0)), RecordOutcome::done);
    const std::vector<HdrRecord> after = bbs.read_hdr(7);
    ASSERT_EQ(after.size(), static_cast<size_t>(count + 1));
    EXPECT_EQ(after.back(), db.working_hdr) << "record " << count + 1;
    EXPECT_EQ(after.back().flags(), FILE_LOCKED) << "as it was before the mark";
    EXPECT_TRUE(std::equal(before.hdr.begin(), before.hdr.end(), after.begin()));
  }
}

// Appending counts whole records only: a damaged file's partial last record is
// written over, so the file ends on a record boundary again; an IDX file
// shorter than its HDR file gets the record after its own last one.
TEST_F(RecordOperationTest, AppendGoesAfterTheLastWholeRecordOfItsOwnFile) {
  // Four records less a few bytes leave three whole ones, so the new record takes the fourth place
  // and the count is 4 again. With two IDX records gone it becomes the third, although the HDR
  // file has four: the place comes from the size of the file written to, not from its partner.
  const struct {
    const char* what;
    DatabaseKind kind;
    size_t cut;  // bytes taken off the end of the written file
    size_t records_after;
  } cases[] = {
      {"HDR with a partial last record", DatabaseKind::hdr, 50, 4},
      {"IDX with a partial last record", DatabaseKind::idx, 1, 4},
      {"IDX two records short of its HDR", DatabaseKind::idx, 2 * IDX_RECORD_SIZE, 3},
  };
  for (const auto& c : cases) {
    write_area(5, 2);
    write_area(9, 4);
    const size_t record_size = c.kind == DatabaseKind::hdr ? HDR_RECORD_SIZE : IDX_RECORD_SIZE;
    Bytes target = bbs.read(path(c.kind, 9));
    target.resize(target.size() - c.cut);
    bbs.write(path(c.kind, 9), target);
    // Each kind has its own working record and its own reading operation, so the source record is
    // loaded by the one that fits the file under test.
    if (c.kind == DatabaseKind::hdr) {
      ASSERT_EQ(mark_record_deleted(db, AreaNumber{5}, static_cast<RecordNumber>(1)), RecordOutcome::done) << c.what;
      ASSERT_EQ(write_hdr_record(db, AreaNumber{9}, static_cast<RecordNumber>(0)), RecordOutcome::done) << c.what;
    } else {
      ASSERT_EQ(take_idx_record(db, AreaNumber{5}, static_cast<RecordNumber>(1)), RecordOutcome::done) << c.what;
      ASSERT_EQ(write_idx_record(db, AreaNumber{9}, static_cast<RecordNumber>(0)), RecordOutcome::done) << c.what;
    }
    const Bytes after = bbs.read(path(c.kind, 9));
    ASSERT_EQ(after.size(), c.records_after * record_size) << c.what;
    // Where the new record must begin: for the IDX file short of one byte, 3 records of 41 bytes,
    // so 123. What lies before must equal the damaged file, what follows must equal the working
    // record.
    const size_t kept = (c.records_after - 1) * record_size;
    EXPECT_TRUE(std::equal(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(kept),
                           target.begin()))
        << c.what << ": the whole records before it stay";
    const Bytes written(after.begin() + static_cast<std::ptrdiff_t>(kept), after.end());
    EXPECT_EQ(written, c.kind == DatabaseKind::hdr ? testing::to_bytes(db.working_hdr.bytes)
                                                   : testing::to_bytes(db.working_idx.bytes))
        << c.what;
  }
}

TEST_F(RecordOperationTest, WriteHdrRecordByNumberOverwritesThatRecord) {
  const testing::Database before = write_area(7, 4);
  // Source and target are the same file here. Record 4 is marked on disk, but the buffer keeps it
  // unmarked, so record 2 becomes a copy without the deleted flag while record 4 has it.
  ASSERT_EQ(mark_record_deleted(db, AreaNumber{7}, static_cast<RecordNumber>(4)), RecordOutcome::done);
  // A number other than 0 replaces a record in place, so the file still has four records and the
  // old record 2 is gone.
  ASSERT_EQ(write_hdr_record(db, AreaNumber{7}, static_cast<RecordNumber>(2)), RecordOutcome::done);
  std::vector<HdrRecord> expected = before.hdr;
  expected[1] = before.hdr[3];
  expected[3].set_flags(FILE_DELETED);
  EXPECT_EQ(bbs.read_hdr(7), expected);
}

TEST_F(RecordOperationTest, TakeIdxRecordZeroesItInPlace) {
  const testing::Database before = write_area(5, 6);
  const Bytes old_file = bbs.read(path(DatabaseKind::idx, 5));
  // The taken record goes to the buffer and zeros go to its place. The file keeps its length, so
  // the records behind it keep their numbers and still match the HDR file.
  ASSERT_EQ(take_idx_record(db, AreaNumber{5}, static_cast<RecordNumber>(4)), RecordOutcome::done);
  const Bytes now = bbs.read(path(DatabaseKind::idx, 5));
  ASSERT_EQ(now.size(), old_file.size());
  for (size_t i = 0; i < now.size(); ++i) {
    // Record 4 starts after three records of 41 bytes, at 123, and ends at 163; the bytes on both
    // sides of it must be untouched.
    if (i >= 123 && i <= 163) {
      EXPECT_EQ(now[i], 0) << i;
    } else {
      EXPECT_EQ(now[i], old_file[i]) << i;
    }
  }
  EXPECT_EQ(db.working_idx, before.idx[3]);
  EXPECT_TRUE(db.idx_ready());
}

TEST_F(RecordOperationTest, WriteIdxRecordAppendsOrOverwrites) {
  const testing::Database source = write_area(5, 3);
  const testing::Database target = write_area(9, 2);
  ASSERT_EQ(take_idx_record(db, AreaNumber{5}, static_cast<RecordNumber>(2)), RecordOutcome::done);
  ASSERT_EQ(write_idx_record(db, AreaNumber{9}, static_cast<RecordNumber>(0)), RecordOutcome::done);
  // A second take is needed because the append has used up the first record; without it the
  // overwrite would be refused.
  ASSERT_EQ(take_idx_record(db, AreaNumber{5}, static_cast<RecordNumber>(3)), RecordOutcome::done);
  ASSERT_EQ(write_idx_record(db, AreaNumber{9}, static_cast<RecordNumber>(1)), RecordOutcome::done);
  // Record 3 of the source has replaced record 1 of the target, the target's record 2 is
  // untouched, and the source's record 2, appended first, stands at the end.
  EXPECT_EQ(bbs.read_idx(9), (std::vector{source.idx[2], target.idx[1], source.idx[1]}));
}

TEST_F(RecordOperationTest, WritesNeedARecordReadSinceTheLastWrite) {
  write_area(5, 3);
  write_area(9, 2);
  // Kept for their sizes: after all the attempts below each file may have grown by exactly one
  // record.
  const Bytes hdr_before = bbs.read(path(DatabaseKind::hdr, 9));
  const Bytes idx_before = bbs.read(path(DatabaseKind::idx, 9));
  EXPECT_EQ(write_hdr_record(db, AreaNumber{9}, static_cast<RecordNumber>(0)), RecordOutcome::not_read) << "nothing read yet";
  EXPECT_EQ(write_idx_record(db, AreaNumber{9}, static_cast<RecordNumber>(0)), RecordOutcome::not_read) << "nothing read yet";

  // The HDR and the IDX record are made ready separately, each by its own operation, and each is
  // used up by its own write.
  ASSERT_EQ(mark_record_deleted(db, AreaNumber{5}, static_cast<RecordNumber>(1)), RecordOutcome::done);
  ASSERT_EQ(take_idx_record(db, AreaNumber{5}, static_cast<RecordNumber>(1)), RecordOutcome::done);
  ASSERT_EQ(write_hdr_record(db, AreaNumber{9}, static_cast<RecordNumber>(0)), RecordOutcome::done);
  ASSERT_EQ(write_idx_record(db, AreaNumber{9}, static_cast<RecordNumber>(0)), RecordOutcome::done);
  EXPECT_EQ(write_hdr_record(db, AreaNumber{9}, static_cast<RecordNumber>(0)), RecordOutcome::not_read) << "the same record twice";
  EXPECT_EQ(write_idx_record(db, AreaNumber{9}, static_cast<RecordNumber>(0)), RecordOutcome::not_read) << "the same record twice";

  // The next step cannot read: what the last one left must not be appended.
  bbs.remove(path(DatabaseKind::hdr, 5));
  bbs.remove(path(DatabaseKind::idx, 5));
  // A failed open must not make the record in the buffer ready again. Otherwise the writes below
  // would append record 1 a second time in place of record 2.
  ASSERT_EQ(mark_record_deleted(db, AreaNumber{5}, static_cast<RecordNumber>(2)), RecordOutcome::not_opened);
  ASSERT_EQ(take_idx_record(db, AreaNumber{5}, static_cast<RecordNumber>(2)), RecordOutcome::not_opened);
  EXPECT_EQ(write_hdr_record(db, AreaNumber{9}, static_cast<RecordNumber>(0)), RecordOutcome::not_read);
  EXPECT_EQ(write_idx_record(db, AreaNumber{9}, static_cast<RecordNumber>(0)), RecordOutcome::not_read);
  // Two records at the start and one successful append make three; none of the refused writes has
  // added anything.
  EXPECT_EQ(bbs.read_hdr(9).size(), 3u);
  EXPECT_EQ(bbs.read_idx(9).size(), 3u);
  EXPECT_EQ(hdr_before.size() + HDR_RECORD_SIZE, bbs.read(path(DatabaseKind::hdr, 9)).size());
  EXPECT_EQ(idx_before.size() + IDX_RECORD_SIZE, bbs.read(path(DatabaseKind::idx, 9)).size());
}

// A file that cannot be opened: the result names it with its DOS code, the
// working storage is left alone, and nothing is changed or created.
TEST_F(RecordOperationTest, FileThatCannotBeOpenedIsReportedInTheResult) {
  // Area 6 has no files. The writes use record 0, which shows that even an append does not create
  // the file it is meant for.
  const struct {
    const char* what;
    std::function<RecordResult(FileDatabase&)> action;
    DatabaseKind kind;
  } cases[] = {
      {"mark deleted", [](FileDatabase& d) { return mark_record_deleted(d, AreaNumber{6}, static_cast<RecordNumber>(1)); }, DatabaseKind::hdr},
      {"mark not available", [](FileDatabase& d) { return mark_record_not_available(d, AreaNumber{6}, static_cast<RecordNumber>(1)); }, DatabaseKind::hdr},
      {"write hdr", [](FileDatabase& d) { return write_hdr_record(d, AreaNumber{6}, static_cast<RecordNumber>(0)); }, DatabaseKind::hdr},
      {"take idx", [](FileDatabase& d) { return take_idx_record(d, AreaNumber{6}, static_cast<RecordNumber>(1)); }, DatabaseKind::idx},
      {"write idx", [](FileDatabase& d) { return write_idx_record(d, AreaNumber{6}, static_cast<RecordNumber>(0)); }, DatabaseKind::idx},
  };
  write_area(5, 2);
  for (const auto& c : cases) {
    // Both buffers are loaded anew for each case, so the writes get past the not_read check and
    // reach the open. From the second pass on, record 1 is already marked and its IDX record
    // already zero; that does no harm, as the buffers are compared with what was just read.
    ASSERT_EQ(mark_record_deleted(db, AreaNumber{5}, static_cast<RecordNumber>(1)), RecordOutcome::done);
    ASSERT_EQ(take_idx_record(db, AreaNumber{5}, static_cast<RecordNumber>(1)), RecordOutcome::done);
    // Copies, because the action works on the same two buffers.
    const HdrRecord hdr_before = db.working_hdr;
    const IdxRecord idx_before = db.working_idx;
    const RecordResult result = c.action(db);
    EXPECT_EQ(result.outcome, RecordOutcome::not_opened) << c.what;
    EXPECT_EQ(result.kind, c.kind) << c.what;
    EXPECT_EQ(result.code, DOS_FILE_NOT_FOUND) << c.what;
    EXPECT_EQ(result.path, path(c.kind, 6)) << c.what;
    EXPECT_EQ(db.working_hdr, hdr_before) << c.what << ": the buffer is left alone";
    EXPECT_EQ(db.working_idx, idx_before) << c.what << ": the buffer is left alone";
    EXPECT_FALSE(bbs.exists(path(c.kind, 6))) << c.what;
  }
}

TEST_F(RecordOperationTest, MissingSubdirectoryIsAFileThatCannotBeOpened) {
  // No such directory exists, so the code is DOS_PATH_NOT_FOUND and not the DOS_FILE_NOT_FOUND
  // that a missing file in an existing directory gives.
  db.file_base_path = "C:\\QX\\ELSEWHERE\\";
  const RecordResult hdr = mark_record_deleted(db, AreaNumber{1}, static_cast<RecordNumber>(1));
  const RecordResult idx = take_idx_record(db, AreaNumber{1}, static_cast<RecordNumber>(1));
  EXPECT_EQ(hdr.outcome, RecordOutcome::not_opened);
  EXPECT_EQ(hdr.code, DOS_PATH_NOT_FOUND);
  EXPECT_EQ(idx.outcome, RecordOutcome::not_opened);
  EXPECT_EQ(idx.path, "C:\\QX\\ELSEWHERE\\IDX\\FDB1.IDX");
}

// Damaged or short files: a defined run-time stop, never a read out of bounds.
TEST_F(RecordOperationTest, ReadingPastTheEndStops) {
  write_area(5, 3);
  Bytes hdr = bbs.read(path(DatabaseKind::hdr, 5));
  // Less than one record is cut off, so records 1 and 2 stay whole and record 3 is partial. The
  // IDX file below keeps record 1 alone, which makes record 2 the first one past its end.
  hdr.resize(hdr.size() - 50);
  bbs.write(path(DatabaseKind::hdr, 5), hdr);
  Bytes idx = bbs.read(path(DatabaseKind::idx, 5));
  idx.resize(IDX_RECORD_SIZE);  // shorter than its HDR
  bbs.write(path(DatabaseKind::idx, 5), idx);
  // Record 0 means append for the writes, but for a mark or a take there is no such record, and it
  // ends in the same stop as a number past the end.
  const struct {
    const char* what;
    std::function<void()> action;
  } cases[] = {
      {"partial last HDR record", [&] { (void)mark_record_deleted(db, AreaNumber{5}, static_cast<RecordNumber>(3)); }},
      {"HDR record past the end", [&] { (void)mark_record_not_available(db, AreaNumber{5}, static_cast<RecordNumber>(9)); }},
      {"HDR record 0", [&] { (void)mark_record_deleted(db, AreaNumber{5}, static_cast<RecordNumber>(0)); }},
      {"IDX shorter than HDR", [&] { (void)take_idx_record(db, AreaNumber{5}, static_cast<RecordNumber>(2)); }},
      {"IDX record 0", [&] { (void)take_idx_record(db, AreaNumber{5}, static_cast<RecordNumber>(0)); }},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(stop_code(c.action), DOS_READ_PAST_END) << c.what;
    // Nothing was read whole in this test, so neither buffer may count as ready. A partial record
    // left there could otherwise be appended to another area.
    EXPECT_FALSE(db.hdr_ready() || db.idx_ready()) << c.what;
  }
  // The stop comes before anything is written back, so the damaged files keep their exact bytes
  // and sizes.
  EXPECT_EQ(bbs.read(path(DatabaseKind::hdr, 5)), hdr) << "nothing written";
  EXPECT_EQ(bbs.read(path(DatabaseKind::idx, 5)), idx) << "nothing written";
}

TEST_F(RecordOperationTest, ReadOnlyHdrFileCannotBeOpenedForTheMark) {
  write_area(5, 2);
  // Just the owner's write permission is taken away; reading stays allowed. The mark must still
  // fail at the open, because it writes the record back through the same file.
  std::filesystem::permissions(bbs.host(path(DatabaseKind::hdr, 5)), std::filesystem::perms::owner_write,
                               std::filesystem::perm_options::remove);
  // Opening for reading and writing is refused: the operation's own message.
  EXPECT_EQ(mark_record_deleted(db, AreaNumber{5}, static_cast<RecordNumber>(1)), RecordOutcome::not_opened);
}

TEST_F(RecordOperationTest, UninterpretedBytesArriveUnchanged) {
  const testing::Database source = write_area(5, 2);
  // No files gives empty HDR and IDX files, so the append finds them and the copy becomes record
  // 1.
  write_area(9, 0);
  ASSERT_EQ(mark_record_deleted(db, AreaNumber{5}, static_cast<RecordNumber>(2)), RecordOutcome::done);
  ASSERT_EQ(write_hdr_record(db, AreaNumber{9}, static_cast<RecordNumber>(0)), RecordOutcome::done);
  const HdrRecord copied = bbs.read_hdr(9).at(0);
  // pattern_byte gives the expected value for a position, so a byte that was dropped, shifted or
  // cleared on the way shows up with its index.
  for (size_t i : {17u, 40u, 56u, 65u, 68u, 72u, 120u, 169u, 174u, 193u}) {
    EXPECT_EQ(copied.bytes[i], pattern_byte(i)) << i;
  }
  // The whole record must match as well, flags included: record 2 still has FILE_NOT_AVAILABLE,
  // and the deletion mark stays behind in the source file.
  EXPECT_EQ(copied, source.hdr[1]);
}

}  // namespace
}  // namespace qx
