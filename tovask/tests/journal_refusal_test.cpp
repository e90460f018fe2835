// A journal that does not describe the BBS is never acted on: each field is
// checked as FILES.QX and HDR data are, and the database must be one that some
// step of the journal can have left. A start that finds such a journal says so
// in one line, writes nothing and stops.
#include "tovask/moves/journal_checks.h"

#include <gtest/gtest.h>

#include <functional>

#include "common/area_file.h"
#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"
#include "tovask/moves/move_records.h"
#include "tovask/moves/recovery.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tovask.h"

namespace qx::tovask::testing {
namespace {

// The journal a move of area 1's first file to area 2 writes before the file leaves.
FileMove genuine_move(MoveBbs& bbs) {
  FileMove move = upload_move(1);
  // This fills the move with what the database holds now, such as its records and counts, so a
  // case that edits the disk afterwards is a change since the journal was written. A failed
  // capture is reported but the move is still returned, because the ASSERT macros cannot be used
  // in a function that returns a value.
  EXPECT_TRUE(capture_move_records(bbs.state->bbs, std::span(&move, 1)).done());
  return move;
}

// The added bytes are filler and no valid records, so a case built on this tests the length of a
// file and not the contents of its new end.
void append(MoveBbs& bbs, const std::string& dos_path, size_t bytes) {
  Bytes content = bbs.read(dos_path);
  content.resize(content.size() + bytes, 0x41);
  bbs.bbs.write(dos_path, content);
}

// The count must not exceed the size of the file: the subtraction is unsigned and would wrap to a
// huge length.
void cut(MoveBbs& bbs, const std::string& dos_path, size_t bytes) {
  Bytes content = bbs.read(dos_path);
  content.resize(content.size() - bytes);
  bbs.bbs.write(dos_path, content);
}

std::string database(MoveBbs& bbs, int area, DatabaseKind kind) {
  return bbs.state->bbs.db.name_of(kind, AreaNumber{area});
}

// One row of the table. Both functions run for every row, so a row that changes only the journal
// or only the disk passes `same` for the other side.
struct Case {
  const char* what;
  std::function<void(FileMove&)> journal;
  std::function<void(MoveBbs&)> disk;
  JournalFit fit;
};

// A generic lambda, so that one do-nothing value converts to the function types of all the tables
// here, whether they take a FileMove, a vector of them or a MoveBbs.
const auto same = [](auto&) {};

// The lock every writing run takes beside FILES.QX: no part of the BBS.
constexpr const char* LOCK_FILE = "c/QX/FILES.LCK";

// Damaged stands for a field that breaks a rule or names an area or record that is not there.
// Stale stands for well-formed fields that disagree with FILES.QX or the database. Differences
// that a step of the move or the running BBS can cause still fit.
TEST(MoveJournalChecks, OnlyAJournalThatDescribesTheBbsFits) {
  const Case cases[] = {
      {"as written", same, same, JournalFit::fits},
      {"after the database step", same,
       [](MoveBbs& bbs) {
         // One HDR record, one IDX record and some text at the end of the target files is what a
         // finished database step leaves, while the journal still holds the sizes from before it.
         append(bbs, database(bbs, DOWNLOADS, DatabaseKind::hdr), HDR_RECORD_SIZE);
         append(bbs, database(bbs, DOWNLOADS, DatabaseKind::idx), IDX_RECORD_SIZE);
         append(bbs, database(bbs, DOWNLOADS, DatabaseKind::txt), 30);
       },
       JournalFit::fits},
      {"file name with a path", [](FileMove& m) { m.file_name = "..\\FILES.QX"; }, same,
       JournalFit::damaged},
      {"a name other than its record's", [](FileMove& m) { m.file_name = "FILE2.ZIP"; }, same,
       JournalFit::damaged},
      {"its record's name in other letters", [](FileMove& m) { m.file_name = "file1.zip"; }, same,
       JournalFit::fits},
      {"device name", [](FileMove& m) { m.file_name = "CON"; }, same, JournalFit::damaged},
      {"host path", [](FileMove& m) { m.target_path = "/etc/"; }, same, JournalFit::damaged},
      {"unmapped drive", [](FileMove& m) { m.target_path = "Q:\\GONE\\"; }, same,
       JournalFit::damaged},
      {"no drive", [](FileMove& m) { m.source_path = "FILES\\UP\\"; }, same, JournalFit::damaged},
      {"area past FILES.QX", [](FileMove& m) { m.target_area = AreaNumber{8}; }, same,
       JournalFit::damaged},
      {"one area both ways", [](FileMove& m) { m.target_area = m.source_area; }, same,
       JournalFit::damaged},
      {"record past the HDR file", [](FileMove& m) { m.record = RecordNumber{4000000000u}; },
       same, JournalFit::damaged},
      {"record past the recorded size", [](FileMove& m) { m.record = RecordNumber{5}; }, same,
       JournalFit::damaged},
      {"directory of another area",
       [](FileMove& m) { m.target_path = MoveBbs::directory_of(DRIVE_D); }, same,
       JournalFit::stale},
      {"a newline in the directory", [](FileMove& m) { m.source_path = "C:\\FILES\\UP\n\\"; },
       same, JournalFit::stale},
      // The BBS stays online: its uploads lengthen any file of the two areas.
      {"target HDR two records longer", same,
       [](MoveBbs& bbs) { append(bbs, database(bbs, DOWNLOADS, DatabaseKind::hdr), 2 * HDR_RECORD_SIZE); },
       JournalFit::fits},
      {"target HDR one record shorter", same,
       [](MoveBbs& bbs) { cut(bbs, database(bbs, DOWNLOADS, DatabaseKind::hdr), HDR_RECORD_SIZE); },
       JournalFit::stale},
      {"target IDX two records longer", same,
       [](MoveBbs& bbs) { append(bbs, database(bbs, DOWNLOADS, DatabaseKind::idx), 2 * IDX_RECORD_SIZE); },
       JournalFit::fits},
      {"target TXT shorter", same, [](MoveBbs& bbs) { cut(bbs, database(bbs, DOWNLOADS, DatabaseKind::txt), 1); },
       JournalFit::stale},
      {"source HDR longer", same,
       [](MoveBbs& bbs) { append(bbs, database(bbs, UPLOADS, DatabaseKind::hdr), HDR_RECORD_SIZE); },
       JournalFit::fits},
      // The records are proven the journal's by their bytes.
      {"another file at the source record", [](FileMove& m) { m.source_hdr.set_file_size(7); },
       same, JournalFit::stale},
      {"another IDX record at the source record", [](FileMove& m) { for (uint8_t& byte : m.source_idx.bytes) byte ^= 0x55; },
       same, JournalFit::stale},
      {"the source record's download count raised since", same,
       [](MoveBbs& bbs) {
         // Record numbers count from 1 and these vectors from 0, so hdr[0] is record 1, the one
         // the journal names. Only its download count differs from the captured copy, and a
         // download while the journal waits must not make it stale.
         auto hdr = bbs.bbs.read_hdr(UPLOADS);
         hdr[0].set_download_count(static_cast<uint16_t>(hdr[0].download_count() + 5));
         bbs.bbs.write_database(UPLOADS, hdr, bbs.bbs.read_idx(UPLOADS), bbs.bbs.read_txt(UPLOADS));
       },
       JournalFit::fits},
      {"the source IDX record zeroed half way", same,
       [](MoveBbs& bbs) {
         auto idx = bbs.bbs.read_idx(UPLOADS);
         // Twenty zero bytes followed by the old ones are what an interrupted wipe of the record
         // leaves, so a mix of zeros and the journal's own bytes has to be accepted.
         std::fill(idx[0].bytes.begin(), idx[0].bytes.begin() + 20, uint8_t{0});
         bbs.bbs.write_database(UPLOADS, bbs.bbs.read_hdr(UPLOADS), idx, bbs.bbs.read_txt(UPLOADS));
       },
       JournalFit::fits},
      {"source IDX shorter", same,
       [](MoveBbs& bbs) { cut(bbs, database(bbs, UPLOADS, DatabaseKind::idx), IDX_RECORD_SIZE); },
       JournalFit::stale},
      {"target HDR gone", same,
       [](MoveBbs& bbs) { std::filesystem::remove(bbs.host(database(bbs, DOWNLOADS, DatabaseKind::hdr))); },
       JournalFit::stale},
  };
  for (const Case& c : cases) {
    // A new BBS for each row keeps the disk edits of one case out of the next.
    MoveBbs bbs;
    // The capture comes before both edits. If the disk were changed first, the journal would
    // record the changed sizes, and a row such as the shorter target HDR would fit instead of
    // being stale.
    FileMove move = genuine_move(bbs);
    c.journal(move);
    c.disk(bbs);
    EXPECT_EQ(check_move_journal(bbs.state->bbs, move), c.fit) << c.what;
  }
}

TEST(MoveJournalChecks, APackNamesAnAreaOfFilesQx) {
  MoveBbs bbs;
  EXPECT_EQ(check_move_journal(bbs.state->bbs, PackStep{PackStage::packing, AreaNumber{OTHER_FS}}),
            JournalFit::fits);
  // Area 8 has no record in FILES.QX, so the journal is refused whatever its counts are.
  EXPECT_EQ(check_move_journal(bbs.state->bbs, PackStep{PackStage::publishing, AreaNumber{8}}),
            JournalFit::damaged);
}

// The sizes a pack's journal names against the disk: only a database that a
// step of that pack can have left fits.
TEST(MoveJournalChecks, APackFitsOnlyTheFilesItNames) {
  struct PackCase {
    const char* what;
    // After the stage and the area come the HDR records, the IDX records and the records kept. So
    // 10, 10, 7 is a pack that found ten of each and keeps seven; the packing rows carry 0 for the
    // last.
    PackStep step;
    std::function<void(MoveBbs&)> disk;
    JournalFit fit;
  };
  const AreaNumber area{DOWNLOADS};  // ten records
  // The working file is all zeros, as these cases turn on its size alone. Call it for hdr or idx
  // only: any other kind would get the IDX record size.
  const auto work_file = [](MoveBbs& bbs, DatabaseKind kind, size_t records) {
    const size_t size = kind == DatabaseKind::hdr ? HDR_RECORD_SIZE : IDX_RECORD_SIZE;
    bbs.bbs.write(pack_work_file_name(BbsFixture::FILE_BASE_PATH, kind, AreaNumber{DOWNLOADS}),
                  Bytes(records * size, 0));
  };
  // Seven records match the rows that keep seven; the same files against a journal that keeps six
  // are stale.
  const auto both_work_files = [&](MoveBbs& bbs) {
    work_file(bbs, DatabaseKind::hdr, 7);
    work_file(bbs, DatabaseKind::idx, 7);
  };
  // While publishing, a kind with no working file counts as published and must hold at least the
  // records kept. The area has ten: with seven kept, 10 is enough and the journal fits; with
  // eleven kept, 10 is too few and it is stale. Keeping eleven out of ten contradicts the journal
  // itself, so that is damaged whatever the disk holds.
  const PackCase cases[] = {
      {"packing as written", {PackStage::packing, area, 10, 10, 0}, same, JournalFit::fits},
      {"packing, a partial working file", {PackStage::packing, area, 10, 10, 0},
       [&](MoveBbs& bbs) { work_file(bbs, DatabaseKind::hdr, 3); }, JournalFit::fits},
      // The BBS appends while a pack runs; the pack never shortens a file.
      {"packing, the HDR grown since", {PackStage::packing, area, 10, 10, 0},
       [](MoveBbs& bbs) {
         append(bbs, database(bbs, DOWNLOADS, DatabaseKind::hdr), HDR_RECORD_SIZE);
       },
       JournalFit::fits},
      {"packing, the IDX shorter", {PackStage::packing, area, 10, 11, 0}, same, JournalFit::stale},
      {"publishing, the old IDX grown beside its working file",
       {PackStage::publishing, area, 10, 10, 7},
       [&](MoveBbs& bbs) {
         both_work_files(bbs);
         // The old IDX now has eleven records against the ten in the journal, and its working file
         // still has the seven kept.
         append(bbs, database(bbs, DOWNLOADS, DatabaseKind::idx), IDX_RECORD_SIZE);
       },
       JournalFit::fits},
      {"publishing, both working files whole", {PackStage::publishing, area, 10, 10, 7},
       both_work_files, JournalFit::fits},
      {"publishing, the HDR published", {PackStage::publishing, area, 10, 10, 7},
       [&](MoveBbs& bbs) {
         // The state between the two replacements: the HDR already has its seven records and no
         // working file, while the IDX still waits beside its old file.
         work_file(bbs, DatabaseKind::idx, 7);
         bbs.bbs.write(database(bbs, DOWNLOADS, DatabaseKind::hdr),
                       Bytes(7 * HDR_RECORD_SIZE, 0));
       },
       JournalFit::fits},
      {"publishing, a working file of another size", {PackStage::publishing, area, 10, 10, 6},
       both_work_files, JournalFit::stale},
      // Published, and longer once the BBS appended to the new files.
      {"publishing, nothing beside files of more records", {PackStage::publishing, area, 10, 10, 7},
       same, JournalFit::fits},
      {"publishing, nothing beside files of fewer records",
       {PackStage::publishing, area, 12, 12, 11}, same, JournalFit::stale},
      {"more kept than there were", {PackStage::publishing, area, 10, 10, 11}, both_work_files,
       JournalFit::damaged},
  };
  for (const PackCase& c : cases) {
    MoveBbs bbs;
    c.disk(bbs);
    EXPECT_EQ(check_move_journal(bbs.state->bbs, c.step), c.fit) << c.what;
  }
}

// A batch fits only when every one of its areas does.
TEST(MoveJournalChecks, ABatchOfPacksFitsOnlyWhenEachAreaFits) {
  MoveBbs bbs;
  const PackStep uploads{PackStage::packing, AreaNumber{UPLOADS}, 4, 4, 0};
  const PackStep downloads{PackStage::packing, AreaNumber{DOWNLOADS}, 10, 10, 0};
  PackStep downloads_shorter = downloads;
  // The journal now claims eleven HDR records where the disk has ten. A pack never shortens a file
  // before publishing, so this cannot be its database.
  downloads_shorter.hdr_records = 11;
  PackStep no_area = downloads;
  no_area.area = AreaNumber{8};
  EXPECT_EQ(check_move_journal(bbs.state->bbs, PackBatch{{uploads, downloads}}), JournalFit::fits);
  // The bad area stands second, so a check that stopped after the first area would wrongly answer
  // that the batch fits.
  EXPECT_EQ(check_move_journal(bbs.state->bbs, PackBatch{{uploads, downloads_shorter}}),
            JournalFit::stale);
  EXPECT_EQ(check_move_journal(bbs.state->bbs, PackBatch{{uploads, no_area}}),
            JournalFit::damaged);
}

// A batch may have appended a record pair for each of its files, no more;
// each file's name and record are checked as a single move's.
TEST(MoveJournalChecks, ABatchOfMovesFitsOnlyAsItsStepsCanLeaveTheDatabase) {
  // Both moves start as record 1. The second is turned into record 3, whose name is at index 2,
  // and the whole batch is captured again; without that, the second move would still carry the
  // record bytes of the first file.
  const auto batch_of = [](MoveBbs& bbs) {
    std::vector<FileMove> moves{genuine_move(bbs), genuine_move(bbs)};
    moves[1].record = RecordNumber{3};
    moves[1].file_name = upload_files()[2].name;
    EXPECT_TRUE(capture_move_records(bbs.state->bbs, moves).done());
    return moves;
  };
  const auto grow_target = [](size_t pairs) {
    // The count is captured by value because the returned function runs after grow_target has
    // ended.
    return [pairs](MoveBbs& bbs) {
      append(bbs, database(bbs, DOWNLOADS, DatabaseKind::hdr), pairs * HDR_RECORD_SIZE);
      append(bbs, database(bbs, DOWNLOADS, DatabaseKind::idx), pairs * IDX_RECORD_SIZE);
    };
  };
  struct BatchCase {
    const char* what;
    std::function<void(std::vector<FileMove>&)> journal;
    std::function<void(MoveBbs&)> disk;
    JournalFit fit;
  };
  const BatchCase cases[] = {
      {"as written", same, same, JournalFit::fits},
      {"both steps done", same, grow_target(2), JournalFit::fits},
      {"a step more than files: an upload", same, grow_target(3), JournalFit::fits},
      {"the second source record another file's",
       [](auto& m) { m[1].source_hdr.set_file_size(7); }, same, JournalFit::stale},
      {"the second source record on disk another file's", same,
       [](MoveBbs& bbs) {
         auto hdr = bbs.bbs.read_hdr(UPLOADS);
         // Here the journal agrees with itself and only the disk differs, so the answer is stale.
         // A name that differs from the record inside the journal is damaged instead.
         hdr[2].set_file_name("OTHER.ZIP");
         bbs.bbs.write_database(UPLOADS, hdr, bbs.bbs.read_idx(UPLOADS), bbs.bbs.read_txt(UPLOADS));
       },
       JournalFit::stale},
      // The run takes each name from its record.
      {"the second name not its record's",
       [](auto& m) { m[1].source_hdr.set_file_name("OTHER.ZIP"); }, same, JournalFit::damaged},
      {"the second name a path", [](auto& m) { m[1].file_name = "..\\FILES.QX"; }, same,
       JournalFit::damaged},
      {"the second record past the HDR file",
       [](auto& m) {
         // Raising the recorded size to 9 keeps record 9 within it, so the refusal has to come
         // from the real length of the HDR file. Both moves get the same count, as they share one
         // source area.
         for (FileMove& move : m) move.source_hdr_records = 9;
         m[1].record = RecordNumber{9};
       },
       same, JournalFit::damaged},
  };
  for (const BatchCase& c : cases) {
    MoveBbs bbs;
    std::vector<FileMove> moves = batch_of(bbs);
    c.journal(moves);
    c.disk(bbs);
    EXPECT_EQ(check_move_journal(bbs.state->bbs, MoveBatch{moves}), c.fit) << c.what;
  }
}

// The start: one line, the journal and every other file as they were, and the
// run-time stop on the journal.
TEST(MoveJournalRefusal, ADamagedOrStaleJournalIsLeftAndNothingIsWritten) {
  struct Start {
    const char* what;
    std::function<std::string(MoveBbs&)> journal;
    const char* line;
  };
  const Start starts[] = {
      {"cut", [](MoveBbs& bbs) { return move_journal_text(genuine_move(bbs)).substr(0, 90); },
       "Files.MVJ Is Damaged: Nothing Was Changed And The Journal Is Left In Place."},
      {"the old line format",
       [](MoveBbs&) { return std::string("tovask journal\npack publishing 1\nend\n"); },
       "Files.MVJ Is Damaged: Nothing Was Changed And The Journal Is Left In Place."},
      {"record 4000000000",
       [](MoveBbs& bbs) {
         FileMove move = genuine_move(bbs);
         move.record = RecordNumber{4000000000u};
         // The recorded size is raised along with the record; otherwise the journal would already
         // be refused because its record lies past its own count.
         move.source_hdr_records = 4000000000u;
         return move_journal_text(move);
       },
       "Files.MVJ Is Damaged: Nothing Was Changed And The Journal Is Left In Place."},
      {"from an older backup",
       [](MoveBbs& bbs) {
         FileMove move = genuine_move(bbs);
         // Counts three above those on disk describe target files longer than the ones there, as a
         // database restored from another time would show. The area, name and record number still
         // hold, so the journal is stale and not damaged.
         move.target_hdr_records += 3;
         move.target_idx_records += 3;
         move.source_hdr.set_download_count(9);
         move.source_hdr.set_file_date(0x12345678);
         return move_journal_text(move);
       },
       "Files.MVJ Is Stale, It Does Not Match The Database: Nothing Was Changed."},
  };
  for (const Start& start : starts) {
    MoveBbs bbs;
    bbs.bbs.write("C:\\QX\\Files.MVJ", qx::testing::to_bytes(start.journal(bbs)));
    bbs.bbs.write("C:\\QX\\Files.MVT", qx::testing::to_bytes("work"));
    // The snapshot is taken after the journal and the work file are written, so a start that
    // removed or rewrote either one would show as a change.
    const auto before = qx::testing::tree_contents(bbs.bbs.tree.root());
    const auto memory_before = qx::testing::tree_contents(bbs.memory_drive);
    // The journal text needed a running state to capture from; the restart then gives the program
    // a fresh one, as at a real start.
    bbs.restart();
    try {
      run_tovask(bbs.console, *bbs.process);
      // ADD_FAILURE does not leave the test, so the screen and the files are still compared for
      // this row and the later rows still run.
      ADD_FAILURE() << start.what << ": the start went on";
    } catch (const RunTimeError& error) {
      EXPECT_EQ(error.code, DOS_READ_PAST_END) << start.what;
      EXPECT_EQ(error.where, "read C:\\QX\\Files.MVJ") << start.what;
    }
    EXPECT_TRUE(bbs.console.screen().find(start.line)) << start.what << '\n'
                                                       << bbs.console.screen().dump();
    auto after = qx::testing::tree_contents(bbs.bbs.tree.root());
    // The run leaves its lock file behind, which the first snapshot lacks. Only this path is taken
    // out, so any other new, changed or missing file is still reported.
    after.erase(LOCK_FILE);
    EXPECT_EQ(qx::testing::changed_paths(before, after), "") << start.what;
    EXPECT_EQ(qx::testing::changed_paths(memory_before,
                                         qx::testing::tree_contents(bbs.memory_drive)),
              "")
        << start.what;
  }
}

// FILES.QX allows any byte in an area's path; a journal that names such a
// directory is read back as written, so the next start finishes the move.
TEST(MoveJournalRefusal, ADirectoryWithANewlineIsRecovered) {
  MoveBbs bbs;
  // The line feed would end a field early in a journal that wrote its paths raw, and the percent
  // sign would be misread if it served as an escape without being escaped itself.
  const std::string odd_path = "C:\\FILES\\D\nL%\\";
  {
    // The block ends the file's lifetime before the restart, and the checked close reports a
    // failed write here rather than as a puzzling recovery result later.
    DosFile areas = open_area_file(*bbs.files, "C:\\QX\\Files.QX");
    AreaRecord record;
    read_area_record(areas, DOWNLOADS, record);
    record.set_file_path(odd_path);
    write_area_record(areas, DOWNLOADS, record);
    close_checked(areas);
  }
  bbs.restart();
  FileMove move = genuine_move(bbs);
  // The journal must name the directory that FILES.QX now gives for area 2, or it would be refused
  // as stale before any recovery.
  move.target_path = odd_path;
  write_move_journal(bbs.state->bbs, move);
  // The journal is on disk but no file has been moved, as if the program had stopped right after
  // writing it. The next start therefore undoes the move, and the file stays in area 1.
  bbs.restart();
  bbs.console.add({'x', Key::Esc});
  // The index of the 'x' key, counted before the run because the console outlives a restart. The
  // screen at that key is the first one shown after recovery.
  const size_t first = bbs.console.items_taken();
  EXPECT_EQ(run_tovask(bbs.console, *bbs.process), 0);
  EXPECT_TRUE(bbs.console.screen_at_key(first).find("A Move Was Undone: FILE1.ZIP Stays In Area 1"))
      << bbs.console.screen_at_key(first).dump();
  // The journal must be gone once the move is settled, or each later start would try to recover it
  // again.
  EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
}

}  // namespace
}  // namespace qx::tovask::testing
