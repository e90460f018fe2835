// /CHECK findings that take more than one area: a file name that two areas'
// records give, and with --duplicates the same contents under two areas; the
// areas of one directory read together though FILES.QX has others between
// them; and the arguments that ask for the check and its options.
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <regex>
#include <unistd.h>
#include <sstream>

#include "tests/support/job_heading_split.h"
#include "tovask/check/check.h"
#include "tovask/jobs/scripted_jobs.h"
#include "tovask/tables/number_text.h"
#include "tovask/tests/check_fixture.h"
#include "tovask/tests/script_run.h"

namespace qx::tovask::testing {
namespace {

const std::string PKZIP = "C:\\FILES\\UTIL\\PKZIP.EXE";

class CheckAcrossAreasTest : public CheckTest {
 protected:
  // Area 3 with a third file, ZIP.EXE, holding `bytes`.
  void add_game_file(const std::string& name, const Bytes& bytes) {
    std::vector<FileDraft> files = GAME_FILES;
    files.push_back({.name = name, .description = "Another"});
    bbs.write_database(3, qx::testing::make_database(files));
    bbs.write("D:\\GAMES\\" + name, bytes);
  }

  CheckRun check_with(const CheckOptions& options) {
    std::ostringstream out;
    CheckRun run;
    run.exit_code = run_check(bbs.process, out, options);
    run.output = out.str();
    return run;
  }

  // The file operations one check makes.
  uint64_t operations_of(const CheckOptions& options) {
    const uint64_t before = bbs.files.operation_count();
    check_with(options);
    return bbs.files.operation_count() - before;
  }
};

TEST_F(CheckAcrossAreasTest, ANameInTwoAreasIsANoteUnderTheLaterArea) {
  // Another directory: the file could not move from one area to the other.
  add_game_file("PKZIP.EXE", qx::testing::to_bytes("other"));
  CheckRun run = check();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.lines(), (std::vector<std::string>{
                             "Area 3  D:\\GAMES\\PKZIP.EXE  note: record 3: also named by Area 1, "
                             "record 1: " +
                                 PKZIP,
                             "2 areas checked, 6 records checked, 0 problems, 1 note",
                         }));
  // One directory: both records are the one file. Spelled in another case,
  // the name is the same DOS name.
  std::vector<AreaDraft> areas = CLEAN_AREAS;
  areas[2].path = "c:\\files\\util";
  bbs.write_areas(areas);
  std::vector<FileDraft> files = GAME_FILES;
  files.push_back({.name = "list.com", .description = "Viewer again"});
  bbs.write_database(3, qx::testing::make_database(files));
  bbs.write_area_files("C:\\FILES\\UTIL\\", GAME_FILES);
  run = check();
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.lines(), (std::vector<std::string>{
                             "Area 3  c:\\files\\util\\LIST.COM  note: record 3: also named by "
                             "Area 1, record 2: C:\\FILES\\UTIL\\LIST.COM",
                             "2 areas checked, 6 records checked, 0 problems, 1 note",
                         }));
}

TEST_F(CheckAcrossAreasTest, AreasOfOneDirectoryAreReadTogetherAndReportedInAreaOrder) {
  // Areas 1 and 3 share C:\FILES\UTIL\, so area 3 is read before area 2;
  // the note about a name of areas 2 and 3 still goes to area 3, and the
  // notes of the shared directory to area 1.
  bbs.write_areas(std::vector<AreaDraft>{
      {.name = "Utilities", .path = "C:\\FILES\\UTIL\\"},
      {.name = "Games", .path = "D:\\GAMES\\"},
      {.name = "More utilities", .path = "C:\\FILES\\UTIL\\"},
  });
  bbs.write_database(2, qx::testing::make_database(GAME_FILES));
  bbs.write_database(3, qx::testing::make_database({{.name = "DOOM.ZIP", .description = "Again"}}));
  bbs.write("C:\\FILES\\UTIL\\DOOM.ZIP", qx::testing::to_bytes("doom"));
  bbs.write("C:\\FILES\\UTIL\\STRAY.BIN", {1});
  bbs.remove("D:\\GAMES\\TETRIS.ZIP");
  const CheckRun run = check();
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.lines(),
            (std::vector<std::string>{
                "Area 1  C:\\FILES\\UTIL\\STRAY.BIN  note: in the directory, named by no record",
                "Area 2  D:\\GAMES\\TETRIS.ZIP  record 2: not in the area's directory",
                "Area 3  C:\\FILES\\UTIL\\DOOM.ZIP  note: record 1: also named by Area 2, "
                "record 1: D:\\GAMES\\DOOM.ZIP",
                "3 areas checked, 6 records checked, 1 problem, 2 notes",
            }));
}

TEST_F(CheckAcrossAreasTest, TheSameContentsInTwoAreasAreANoteWithDuplicatesOnly) {
  const Bytes pkzip = bbs.read(PKZIP);
  Bytes altered = pkzip;
  altered.back() ^= 1;
  // A copy in area 1 itself is no finding: the option looks across areas.
  bbs.write("C:\\FILES\\UTIL\\ARJ.EXE", pkzip);
  struct Case {
    const char* what;
    Bytes bytes;
    std::vector<std::string> notes;
  };
  const Case cases[] = {
      {"a copy",
       pkzip,
       {"Area 3  D:\\GAMES\\ZIP.EXE  note: record 3: the same contents as Area 1, record 1: " +
        PKZIP}},
      {"the same size, one byte apart", altered, {}},
      {"a shorter file", Bytes(pkzip.begin(), pkzip.end() - 1), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    add_game_file("ZIP.EXE", c.bytes);
    CheckRun run = check_with({.duplicates = true});
    EXPECT_EQ(run.exit_code, 0);
    std::vector<std::string> lines = run.lines();
    lines.pop_back();
    EXPECT_EQ(lines, c.notes) << run.output;
    run = check();
    EXPECT_EQ(run.output, "2 areas checked, 6 records checked, 0 problems, 0 notes\n");
  }
}

// Files of a few gigabytes that are holes but for a few bytes (a caller can
// plant any number): their holes read as zero bytes and cost no reading, so
// the check takes a moment, and holds them equal or not by their bytes alone,
// however their room is allocated.
TEST_F(CheckAcrossAreasTest, DuplicatesOfSparseFilesCostOnlyTheirBytes) {
  constexpr off_t SIZE = off_t{6} << 30;
  const auto sparse = [&](const std::string& dos_path, const std::vector<std::pair<off_t, Bytes>>& bytes) {
    const int fd = ::open(bbs.host(dos_path).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << dos_path;
    for (const auto& [at, data] : bytes) {
      ASSERT_EQ(::pwrite(fd, data.data(), data.size(), at), static_cast<ssize_t>(data.size()));
    }
    ASSERT_EQ(::ftruncate(fd, SIZE), 0);
    ::close(fd);
  };
  const std::vector<std::pair<off_t, Bytes>> layout = {{0, Bytes{'M', 'Z'}}, {SIZE - 3, Bytes{1, 2, 3}}};
  sparse(PKZIP, layout);
  struct Case {
    const char* what;
    std::vector<std::pair<off_t, Bytes>> bytes;
    bool same;
  };
  const Case cases[] = {
      {"the same bytes and holes", layout, true},
      {"zero bytes written where the other has a hole",
       {layout[0], {SIZE / 2, Bytes(200000, 0)}, layout[1]}, true},
      {"one byte apart at the end", {layout[0], {SIZE - 3, Bytes{1, 2, 4}}}, false},
      {"a byte where the other has a hole", {layout[0], {SIZE / 3, Bytes{7}}, layout[1]}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    add_game_file("ZIP.EXE", {});
    sparse("D:\\GAMES\\ZIP.EXE", c.bytes);
    const auto start = std::chrono::steady_clock::now();
    CheckRun run = check_with({.duplicates = true});
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(run.exit_code, 0) << run.output;
    EXPECT_EQ(run.has_line("Area 3  D:\\GAMES\\ZIP.EXE  note: record 3: the same contents as Area 1, record 1: " +
                           PKZIP),
              c.same)
        << run.output;
    // Read whole, the two files took seconds.
    EXPECT_LT(took.count(), 2.0);
  }
}

TEST_F(CheckAcrossAreasTest, DuplicatesReadOnlyFilesWhoseSizeTwoAreasShare) {
  // Every file of its own size: the option opens no file.
  int size = 100;
  for (const auto& [directory, files] :
       {std::pair{"C:\\FILES\\UTIL\\", UTIL_FILES}, {"D:\\GAMES\\", GAME_FILES}}) {
    for (const FileDraft& file : files) {
      bbs.write(std::string(directory) + file.name, Bytes(static_cast<size_t>(size++), 'x'));
    }
  }
  const uint64_t plain = operations_of({});
  EXPECT_EQ(operations_of({.duplicates = true}), plain);
  // A size that areas 1 and 3 share, and one that only two files of area 1
  // have: the two files of the first are opened.
  bbs.write("D:\\GAMES\\DOOM.ZIP", Bytes(100, 'y'));
  bbs.write("C:\\FILES\\UTIL\\LIST.COM", Bytes(102, 'z'));
  const uint64_t opened = operations_of({.duplicates = true}) - operations_of({});
  // An open, its size, where its bytes start, a read of them, a close.
  EXPECT_EQ(opened, 2u * 5u);
}

TEST_F(CheckAcrossAreasTest, AFailedReadOfDuplicatesIsNeverReportedAsASoundBase) {
  add_game_file("ZIP.EXE", bbs.read(PKZIP));
  std::ostringstream first;
  ASSERT_EQ(run_check(bbs.process, first, {.duplicates = true}), 0) << first.str();
  const uint64_t operations = bbs.files.operation_count();
  for (uint64_t n = 1; n <= operations; ++n) {
    bbs.files.set_fault_plan(qx::testing::fail_once_at(n, DOS_ACCESS_DENIED));
    std::ostringstream out;
    EXPECT_NE(run_check(bbs.process, out, {.duplicates = true}), 0)
        << "operation " << n << " failed unnoticed:\n"
        << out.str();
  }
}

// A sysop at a terminal sees how much of the comparison's reading is done, in
// bytes; the line is gone before the report.
TEST_F(CheckAcrossAreasTest, TheComparisonCountsItsBytesOnATerminal) {
  add_game_file("ZIP.EXE", bbs.read(PKZIP));
  const ScriptRun watched = run_script(bbs.process, {"/CHECK", "--duplicates"}, "", true);
  EXPECT_EQ(watched.exit_code, 0);
  // Each file read adds its size, up to the bytes of every file of a size
  // that two areas have; then the line is erased.
  const std::regex update(R"(\r\x1b\[KComparing contents: ([0-9,]+) of ([0-9,]+) bytes)");
  std::vector<std::pair<std::string, std::string>> counts;
  for (auto it = std::sregex_iterator(watched.err.begin(), watched.err.end(), update);
       it != std::sregex_iterator(); ++it) {
    counts.emplace_back((*it)[1].str(), (*it)[2].str());
  }
  ASSERT_GE(counts.size(), 2u) << watched.err;
  EXPECT_EQ(counts.front().first, format_thousands(static_cast<int64_t>(bbs.read(PKZIP).size())));
  EXPECT_EQ(counts.back().first, counts.back().second);
  EXPECT_TRUE(watched.err.ends_with(" bytes\r\x1b[K")) << watched.err;
  EXPECT_EQ(run_script(bbs.process, {"/CHECK", "--duplicates"}).err, "");
}

TEST_F(CheckAcrossAreasTest, TheSwitchAnywhereWithItsOptionsAnywhere) {
  add_game_file("ZIP.EXE", bbs.read(PKZIP));
  const std::string copy_note =
      "Area 3  D:\\GAMES\\ZIP.EXE  note: record 3: the same contents as Area 1, record 1: " + PKZIP;
  struct Case {
    std::vector<std::string> arguments;
    std::optional<int> exit_code;  // nullopt: no job, the screens start
    std::string first_line;
  };
  const Case cases[] = {
      {{"/CHECK"}, 0, "2 areas checked, 6 records checked, 0 problems, 0 notes"},
      {{"/CHECK", "--duplicates"}, 0, copy_note},
      {{"--duplicates", "/CHECK"}, 0, copy_note},
      {{"/CHECK", "--bogus"}, 2, "tovask /CHECK: unknown option --bogus"},
      {{"/CHECK", "/check"}, 2, "tovask /CHECK: unexpected argument /check"},
      {{"/CHECK", "--dry-run"}, 2, "tovask /CHECK: unknown option --dry-run"},
      {{"--duplicates"}, 2, "tovask: --duplicates goes with /CHECK"},
      {{"/check", "--duplicates"}, 2, "tovask: switches are written in capitals: /CHECK"},
      {{}, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.arguments));
    bbs.process.arguments = c.arguments;
    std::ostringstream out, err;
    std::istringstream in;
    PlainStreams streams{out, err, in};
    EXPECT_EQ(run_scripted_job(bbs.process, streams), c.exit_code);
    // The report on standard output; a refused argument on standard error.
    const qx::testing::JobOutput report = qx::testing::split_job_heading(out.str());
    CheckRun run;
    run.output = c.exit_code == 2 ? err.str() : report.rest;
    EXPECT_EQ(run.lines().empty() ? "" : run.lines().front(), c.first_line);
    EXPECT_EQ(c.exit_code == 2 ? out.str() : err.str(), "");
    EXPECT_EQ(report.heading.empty(), c.exit_code != 0);
  }
}

}  // namespace
}  // namespace qx::tovask::testing
