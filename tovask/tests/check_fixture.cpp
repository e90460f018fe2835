/*
 * Builds the clean file base in the constructor of CheckTest and runs the check on it in-process,
 * catching its text in a string. A test changes the base through bbs or rewrite_util_hdr, then
 * calls check() and reads the CheckRun it returns. The expected lines of the tests depend on the
 * drafts here, down to the length of a description.
 */
#include "tovask/tests/check_fixture.h"

#include <algorithm>
#include <sstream>

#include "tovask/check/check.h"

namespace qx::tovask::testing {

// With a zero byte after each, the descriptions start at 0, 9 and 21 and end at 30.
const std::vector<FileDraft> UTIL_FILES = {
    {.name = "PKZIP.EXE", .description = "Zip tool"},
    {.name = "LIST.COM", .description = "File viewer"},
    {.name = "ARJ.EXE", .description = "Archiver"},
};
const std::vector<FileDraft> GAME_FILES = {
    {.name = "DOOM.ZIP", .description = "Shareware episode"},
    {.name = "TETRIS.ZIP", .description = "Blocks"},
};
const std::vector<AreaDraft> CLEAN_AREAS = {
    {.name = "Utilities", .path = "C:\\FILES\\UTIL\\"},
    {.name = "", .path = ""},
    {.name = "Games", .path = "D:\\GAMES"},
};

std::vector<std::string> CheckRun::lines() const {
  std::vector<std::string> lines;
  std::istringstream in(output);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string CheckRun::summary() const {
  const std::vector<std::string> all = lines();
  // back() on an empty vector is undefined, so a run without output gives an empty summary.
  return all.empty() ? std::string() : all.back();
}

bool CheckRun::has_line(const std::string& line) const {
  const std::vector<std::string> all = lines();
  return std::find(all.begin(), all.end(), line) != all.end();
}

CheckTest::CheckTest() {
  bbs.write_areas(CLEAN_AREAS);
  bbs.write_database(1, qx::testing::make_database(UTIL_FILES));
  bbs.write_area_files("C:\\FILES\\UTIL\\", UTIL_FILES);
  bbs.write_database(3, qx::testing::make_database(GAME_FILES));
  bbs.write_area_files("D:\\GAMES\\", GAME_FILES);
}

CheckRun CheckTest::check() {
  std::ostringstream out;
  CheckRun run;
  run.exit_code = run_check(bbs.process, out);
  run.output = out.str();
  return run;
}

void CheckTest::rewrite_util_hdr(const std::function<void(std::vector<HdrRecord>&)>& change) {
  std::vector<HdrRecord> hdr = bbs.read_hdr(1);
  change(hdr);
  // Only the HDR file is written back; IDX and TXT keep their contents, so a changed offset or
  // name can disagree with them.
  bbs.write(BbsFixture::FILE_BASE_PATH + "HDR\\FDB1.HDR", qx::testing::records_bytes(hdr));
}

}  // namespace qx::tovask::testing
