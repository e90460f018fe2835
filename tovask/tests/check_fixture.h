// A small clean file base for the tests of /CHECK: area 1 "Utilities" on
// C:\FILES\UTIL\ with three files, area 2 unused, area 3 "Games" on D:\GAMES
// (no trailing backslash) with two; every file in its directory, every record
// sound. A test damages one thing and runs the check.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/bbs_file_names.h"
#include "tovask/tests/bbs_names.h"

namespace qx::tovask::testing {

// Descriptions "Zip tool", "File viewer", "Archiver": the TXT file has 30 bytes.
extern const std::vector<FileDraft> UTIL_FILES;
extern const std::vector<FileDraft> GAME_FILES;
extern const std::vector<AreaDraft> CLEAN_AREAS;

struct CheckRun {
  int exit_code = -1;
  std::string output;
  // The output's lines without their line feeds.
  std::vector<std::string> lines() const;
  std::string summary() const;  // the last line
  bool has_line(const std::string& line) const;
};

// A journal of the kind as its program writes one: whole, with its checksum.
inline Bytes whole_journal(JournalKind kind) {
  return qx::testing::to_bytes(journal_text(kind, {{"step", {"1"}}}));
}

class CheckTest : public ::testing::Test {
 public:
  CheckTest();
  CheckRun check();
  // Area 1's HDR records as written, to change one and write them back.
  void rewrite_util_hdr(const std::function<void(std::vector<HdrRecord>&)>& change);

  BbsFixture bbs;
};

}  // namespace qx::tovask::testing
