// /CHECK on a file base with one fault each: the line the fault must produce,
// the number of problems and the exit code.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "tovask/moves/move_journal.h"
#include "tovask/tests/check_fixture.h"

namespace qx::tovask::testing {
namespace {

// One fault and what the check must say of it: `damage` spoils the base the fixture has set up,
// through the test for area 1's HDR records or through the BBS for whole files, and `line` is the
// full report line expected for it. `name` becomes the end of the test's name, so it must be
// unique and made of letters, digits or underscores.
struct Damage {
  const char* name;
  std::function<void(CheckTest&, BbsFixture&)> damage;
  std::string line;
  // Notes do not count here. The test body knows two texts only, so a row can ask for 1 or 2 and
  // no other number.
  int problems = 1;
};

// These three must stay above DAMAGES: its rows build their expected lines from them while the
// program starts, and objects of one source file are initialized from top to bottom.
const std::string HDR1 = "C:\\QX\\FDB\\HDR\\FDB1.HDR";
const std::string IDX1 = "C:\\QX\\FDB\\IDX\\FDB1.IDX";
const std::string TXT1 = "C:\\QX\\FDB\\TXT\\FDB1.TXT";

// "Area 1  <file>  <text>".
std::string area_line(int area, const std::string& file, const std::string& text) {
  // Two spaces part the three fields, as in the report: area 1, IDX1 and "missing" give "Area 1
  // C:\QX\FDB\IDX\FDB1.IDX  missing".
  return std::string("Area ")
      .append(std::to_string(area))
      .append("  ")
      .append(file)
      .append("  ")
      .append(text);
}

// `record` counts from 0 and the report from 1: set_offset(test, 1, 30) changes what the report
// calls record 2. The index is not checked, so it must stay below area 1's three records.
void set_offset(CheckTest& test, size_t record, uint32_t offset) {
  test.rewrite_util_hdr(
      [&](std::vector<HdrRecord>& hdr) { hdr[record].set_description_offset(offset); });
}

// Counts from 0 like set_offset. The file on the disk keeps its old name, so it can end up named
// by no record, which adds a note but no problem.
void set_name(CheckTest& test, size_t record, const std::string& name) {
  test.rewrite_util_hdr([&](std::vector<HdrRecord>& hdr) { hdr[record].set_file_name(name); });
}

// A fatal assertion here leaves only this helper; the test body still goes on to run the check,
// though the test is already marked as failed.
void replace_with_pipe(const std::filesystem::path& file) {
  // mkfifo does not replace a file: it fails when the name is taken.
  std::filesystem::remove(file);
  ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
}

// A socket bound at `file`, left there once its descriptor is closed.
void replace_with_socket(const std::filesystem::path& file) {
  // bind makes the socket's file itself and fails if something already has that name.
  std::filesystem::remove(file);
  // Zeroed because the path is copied without an end: the zero bytes left behind it end the
  // string.
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Strictly less, so that one zero byte still fits after the path. A test directory with a very
  // long name fails here instead of writing past the array.
  ASSERT_LT(file.native().size(), sizeof(address.sun_path));
  std::copy(file.native().begin(), file.native().end(), address.sun_path);
  const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(fd, 0);
  // Not a fatal assertion, so the descriptor is closed even when bind fails.
  EXPECT_EQ(bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
  close(fd);
}

void move_games_to(BbsFixture& bbs, const std::string& path) {
  std::vector<AreaDraft> areas = CLEAN_AREAS;
  areas[2].path = path;
  bbs.write_areas(areas);
}

// Each row runs as a test of its own with a new fixture, so faults never add up from row to row.
// The lambdas run inside that test, while the expected lines are built once at program start.
const Damage DAMAGES[] = {
    {"IdxOneRecordShort",
     [](CheckTest&, BbsFixture& bbs) {
       // Leaves 2 index records beside the 3 in the HDR file, the two counts the line gives.
       std::vector<IdxRecord> idx = bbs.read_idx(1);
       idx.pop_back();
       bbs.write(IDX1, qx::testing::records_bytes(idx));
     },
     area_line(1, IDX1, "2 records, the HDR file has 3 records")},
    {"HdrNotWholeRecords",
     [](CheckTest&, BbsFixture& bbs) {
       Bytes hdr = bbs.read(HDR1);
       // Three records are 582 bytes; with 7 more the file has 589, which leaves 7 after the third
       // record. The records themselves stay whole, so nothing else is reported.
       hdr.resize(hdr.size() + 7, 0);
       bbs.write(HDR1, hdr);
     },
     area_line(1, HDR1,
               "7 bytes after the last whole record: not a whole number of 194-byte records")},
    {"HdrLargerThanItsFormat",
     [](CheckTest&, BbsFixture& bbs) {
       // Sparse: 65536 records take no room, and must not be read into memory.
       std::filesystem::resize_file(bbs.host(HDR1), 65536 * 194);
     },
     area_line(1, HDR1, "more than the 12713790 bytes its format allows; not read")},
    {"IdxMissing", [](CheckTest&, BbsFixture& bbs) { bbs.remove(IDX1); },
     area_line(1, IDX1, "missing; the area's other database files are there")},
    {"OffsetPastTxtEnd", [](CheckTest& test, BbsFixture&) { set_offset(test, 1, 30); },
     area_line(1, TXT1,
               "record 2 (LIST.COM): the description starts at 30, the file has 30 bytes")},
    {"NoZeroByteWithin32000Bytes",
     [](CheckTest& test, BbsFixture& bbs) {
       // 32000 bytes without a zero and only then one: the program's buffer
       // would hold no end of the description.
       Bytes txt = bbs.read(TXT1);
       // The text had 30 bytes, so the x's fill 30 to 32029 and the zero lands at 32030, just
       // beyond the 32000 bytes searched. Adding at the end leaves the offsets of the other
       // descriptions right.
       txt.insert(txt.end(), 32000, 'x');
       txt.push_back(0);
       bbs.write(TXT1, txt);
       // Points record 3 at the new text; without this no record would reach it and there would be
       // no fault.
       set_offset(test, 2, 30);
     },
     area_line(1, TXT1,
               "record 3 (ARJ.EXE): no zero byte ends the description at 30 within 32000 bytes")},
    {"DescriptionRunsToTheEndOfTxt",
     [](CheckTest&, BbsFixture& bbs) {
       Bytes txt = bbs.read(TXT1);
       // Takes the zero that ended the last description. The file now has 29 bytes and offset 21
       // is still inside it, so this is a missing end and not an offset past the end.
       txt.pop_back();
       bbs.write(TXT1, txt);
     },
     area_line(
         1, TXT1,
         "record 3 (ARJ.EXE): no zero byte ends the description at 21 before the end of the file")},
    {"FileMissing", [](CheckTest&, BbsFixture& bbs) { bbs.remove("C:\\FILES\\UTIL\\LIST.COM"); },
     "Area 1  C:\\FILES\\UTIL\\LIST.COM  record 2: not in the area's directory"},
    {"NameWithABackslash", [](CheckTest& test, BbsFixture&) { set_name(test, 1, "..\\LIST.COM"); },
     area_line(1, HDR1, "record 2: the name \"..\\LIST.COM\" is not a plain DOS file name")},
    {"DeviceName", [](CheckTest& test, BbsFixture&) { set_name(test, 1, "CON"); },
     area_line(1, HDR1, "record 2: the name \"CON\" is not a plain DOS file name")},
    {"SameNameTwiceInOtherCase",
     [](CheckTest& test, BbsFixture&) { set_name(test, 2, "pkzip.exe"); },
     area_line(1, HDR1, "record 3 (pkzip.exe): listed before, in record 1")},
    // Written on the host: the fixture's own writes find names case-blind.
    // The twin is named by no record, a note beside the problem.
    {"NamesDifferingOnlyInCase",
     [](CheckTest&, BbsFixture& bbs) { bbs.tree.write("c/FILES/UTIL/Pkzip.exe", {1}); },
     "Area 1  C:\\FILES\\UTIL\\Pkzip.exe  differs only in case from PKZIP.EXE: a record reaches "
     "this file only when it spells the name exactly so"},
    {"EmptyFileNamedByARecord",
     [](CheckTest&, BbsFixture& bbs) { bbs.write("D:\\GAMES\\TETRIS.ZIP", {}); },
     "Area 3  D:\\GAMES\\TETRIS.ZIP  record 2: empty (0 bytes)"},
    // Nothing a caller can download, whatever size it shows.
    {"PipeNamedByARecord",
     [](CheckTest&, BbsFixture& bbs) { replace_with_pipe(bbs.host("D:\\GAMES\\TETRIS.ZIP")); },
     "Area 3  D:\\GAMES\\TETRIS.ZIP  record 2: not a regular file"},
    {"SocketNamedByARecord",
     [](CheckTest&, BbsFixture& bbs) { replace_with_socket(bbs.host("D:\\GAMES\\TETRIS.ZIP")); },
     "Area 3  D:\\GAMES\\TETRIS.ZIP  record 2: not a regular file"},
    {"DeviceNamedByARecord",
     [](CheckTest&, BbsFixture& bbs) {
       // Making a device node takes special rights, so a link to /dev/null serves as the device.
       // The old file goes first because create_symlink throws when the name exists.
       const std::filesystem::path file = bbs.host("D:\\GAMES\\TETRIS.ZIP");
       std::filesystem::remove(file);
       std::filesystem::create_symlink("/dev/null", file);
     },
     "Area 3  D:\\GAMES\\TETRIS.ZIP  record 2: not a regular file"},
    // The list emptied beside a file base that has areas: not a new BBS.
    {"FilesQxEmptyBesideDatabases",
     [](CheckTest&, BbsFixture& bbs) { bbs.write("C:\\QX\\Files.QX", {}); },
     "Base  C:\\QX\\Files.QX  empty (0 bytes) beside the databases of 2 areas: the BBS sees no "
     "area; put back the area list (pallidor keeps the one before its last save as Files.Old)"},
    {"PackWorkingFileLeftOver",
     [](CheckTest&, BbsFixture& bbs) {
       // With no journal beside it, the advice is to let the next pack replace the file; the next
       // row has the same kind of leftover with a journal.
       bbs.write("C:\\QX\\FDB\\IDX\\FDB3.$$$", {1, 2, 3});
     },
     "Area 3  C:\\QX\\FDB\\IDX\\FDB3.$$$  working file of an interrupted pack: the next pack of "
     "the "
     "area replaces it"},
    {"PackWorkingFileWithTovaskJournal",
     [](CheckTest&, BbsFixture& bbs) {
       bbs.write("C:\\QX\\FDB\\HDR\\FDB3.$$$", {});
       // The journal names area 3, the area of the working file, which changes the advice to an
       // undo by tovask. The journal is reported as well, hence the 2 problems.
       bbs.write("C:\\QX\\Files.MVJ", qx::testing::to_bytes(move_journal_text(
                                           PackStep{PackStage::packing, AreaNumber{3}, 2, 2})));
     },
     "Area 3  C:\\QX\\FDB\\HDR\\FDB3.$$$  working file of an interrupted pack: tovask's next "
     "start undoes the pack",
     2},
    {"TovaskJournalLeftOver",
     [](CheckTest&, BbsFixture& bbs) {
       // Written in capitals, yet the report must give the name as Files.MVJ.
       bbs.write("C:\\QX\\FILES.MVJ", qx::testing::to_bytes(move_journal_text(
                                           PackStep{PackStage::packing, AreaNumber{1}, 3, 3})));
     },
     "Base  C:\\QX\\Files.MVJ  journal of an interrupted tovask move or pack: tovask's next start "
     "undoes it (\"A Pack Was Undone: The Database Of Area 1 Is As It Was\")"},
    // Framed whole, but no journal tovask writes.
    {"TovaskJournalOfNoStep",
     [](CheckTest&, BbsFixture& bbs) {
       bbs.write("C:\\QX\\Files.MVJ", whole_journal(MOVE_JOURNAL_KIND));
     },
     "Base  C:\\QX\\Files.MVJ  a damaged tovask journal (cut or altered): tovask's next start "
     "refuses it and changes nothing (\"Files.MVJ Is Damaged: Nothing Was Changed And The Journal "
     "Is Left In Place.\"); see the README"},
    {"PallidorJournalLeftOver",
     [](CheckTest&, BbsFixture& bbs) {
       // The same filler that is damage in Files.MVJ passes here as an interrupted save: for
       // pallidor's journal a whole frame of the right kind is enough.
       bbs.write("C:\\QX\\Files.JNL", whole_journal(AREA_LIST_JOURNAL_KIND));
     },
     "Base  C:\\QX\\Files.JNL  journal of an interrupted pallidor save or deletion: pallidor "
     "finishes it at its next start"},
    // A journal that was cut or altered is refused by its program's start.
    {"TovaskJournalDamaged",
     [](CheckTest&, BbsFixture& bbs) {
       Bytes journal = whole_journal(MOVE_JOURNAL_KIND);
       // One byte short, the frame is no longer whole. The line is the same as for a whole frame
       // without a step.
       journal.pop_back();
       bbs.write("C:\\QX\\Files.MVJ", journal);
     },
     "Base  C:\\QX\\Files.MVJ  a damaged tovask journal (cut or altered): tovask's next start "
     "refuses it and changes nothing (\"Files.MVJ Is Damaged: Nothing Was Changed And The Journal "
     "Is Left In Place.\"); see the README"},
    {"PallidorJournalOfAnotherKind",
     [](CheckTest&, BbsFixture& bbs) {
       // The frame is whole but of tovask's kind, so under pallidor's file name it counts as
       // damaged.
       bbs.write("C:\\QX\\Files.JNL", whole_journal(MOVE_JOURNAL_KIND));
     },
     "Base  C:\\QX\\Files.JNL  a damaged pallidor journal (cut or altered): pallidor refuses it "
     "and changes nothing; see the README"},
    {"FilesNewLeftOver",
     [](CheckTest&, BbsFixture& bbs) {
       // A sound copy of the current list, so that its being there without Files.JNL is the only
       // fault.
       bbs.write("C:\\QX\\Files.NEW", bbs.read("C:\\QX\\Files.QX"));
     },
     "Base  C:\\QX\\Files.NEW  the new area list of an interrupted pallidor save, without its "
     "journal"},
    {"TmpLeftOver",
     [](CheckTest&, BbsFixture& bbs) { bbs.write("C:\\QX\\FDB\\TXT\\FDB3.TMP", {0}); },
     "Area 3  C:\\QX\\FDB\\TXT\\FDB3.TMP  set aside by an interrupted pallidor save, without its "
     "journal"},
    {"UnmappedDrive", [](CheckTest&, BbsFixture& bbs) { move_games_to(bbs, "F:\\GAMES\\"); },
     "Area 3  F:\\GAMES\\  drive F: is not mapped"},
    {"DirectoryThatDoesNotExist",
     [](CheckTest&, BbsFixture& bbs) { move_games_to(bbs, "D:\\GONE"); },
     "Area 3  D:\\GONE\\  the directory does not exist"},
    {"PathWithoutADrive", [](CheckTest&, BbsFixture& bbs) { move_games_to(bbs, "\\GAMES"); },
     "Area 3  \\GAMES\\  the directory does not start with a drive letter"},
    {"FilesQxNotWholeRecords",
     [](CheckTest&, BbsFixture& bbs) {
       std::vector<AreaRecord> records;
       for (const AreaDraft& draft : CLEAN_AREAS) records.push_back(qx::testing::make_area(draft));
       // The three records stay as they were, 504 bytes, and the 5 extra ones make 509, so the
       // areas are still read and only the tail is reported.
       bbs.write_areas(records, {1, 2, 3, 4, 5});
     },
     "Base  C:\\QX\\Files.QX  5 bytes after record 3: not a whole number of 168-byte records"},
};

class CheckDamageTest : public CheckTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(CheckDamageTest, ReportsTheFaultAndExitsWithOne) {
  GetParam().damage(*this, bbs);
  const CheckRun run = check();
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_TRUE(run.has_line(GetParam().line)) << "expected: " << GetParam().line << "\ngot:\n"
                                             << run.output;
  // The leading space keeps 12 problems from passing as 2, and the comma ends the word, so "1
  // problem" cannot match a plural.
  const std::string problems = GetParam().problems == 1 ? " 1 problem," : " 2 problems,";
  EXPECT_NE(run.summary().find(problems), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(OneFaultEach, CheckDamageTest, ::testing::ValuesIn(DAMAGES),
                         [](const auto& damage) { return std::string(damage.param.name); });

}  // namespace
}  // namespace qx::tovask::testing
