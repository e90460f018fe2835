// A BBS and the working storage of the record operations, for the tests of the
// file database operations.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include "common/file_database.h"
#include "platform/files/run_time_error.h"
#include "tests/support/bbs_fixture.h"

namespace qx {

struct DatabaseSetup {
  explicit DatabaseSetup(const FaultPlan& faults = {}) : bbs(faults) {}

  testing::BbsFixture bbs;
  FileDatabase db{bbs.files, testing::BbsFixture::FILE_BASE_PATH};

  std::string path(DatabaseKind kind, int area) const { return db.name_of(kind, AreaNumber{area}); }
};

class DatabaseTest : public ::testing::Test, public DatabaseSetup {};

// The DOS code of the run-time stop the action ends in; DOS_OK when none.
inline DosCode stop_code(const std::function<void()>& action) {
  try {
    action();
  } catch (const RunTimeError& error) {
    return error.code;
  }
  return DOS_OK;
}

// Files of a few sizes and flags with descriptions of different lengths.
inline std::vector<testing::FileDraft> sample_files(int count) {
  std::vector<testing::FileDraft> files;
  for (int i = 1; i <= count; ++i) {
    files.push_back({.name = "FILE" + std::to_string(i) + ".ZIP",
                     .description = "Description of file " + std::to_string(i) +
                                    std::string(static_cast<size_t>(i) * 3, '.'),
                     .size = 1000 * i,
                     .flags = static_cast<uint8_t>(i == 2 ? FILE_NOT_AVAILABLE : 0),
                     .download_count = static_cast<uint16_t>(i * 11)});
  }
  return files;
}

}  // namespace qx
