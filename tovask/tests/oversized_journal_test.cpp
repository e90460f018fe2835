// A Files.MVJ larger than any journal tovask writes (a 16 GB sparse file, a
// few bytes on disk) is damaged at once: the job for scripts says so in its
// line and exits, nothing of the BBS changes, and nothing of the file is read.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "tovask/tests/move_fixture.h"
#include "tovask/tests/script_run.h"

namespace qx::tovask::testing {
namespace {

TEST(OversizedJournal, A16GbSparseJournalIsDamagedWithoutBeingRead) {
  MoveBbs bbs;
  bbs.bbs.write("C:\\QX\\Files.MVJ", qx::testing::to_bytes("tovask journal 2\n"));
  std::filesystem::resize_file(bbs.host("C:\\QX\\Files.MVJ"), uint64_t{16} << 30);
  // The BBS's own files, byte for byte (a snapshot of the whole tree would
  // read the 16 GB).
  const auto bbs_files = [&] {
    std::vector<Bytes> files{bbs.read("C:\\QX\\FILES.QX")};
    for (int area : {UPLOADS, DOWNLOADS}) {
      files.push_back(bbs.read("C:\\QX\\FDB\\HDR\\FDB" + std::to_string(area) + ".HDR"));
      files.push_back(bbs.read("C:\\QX\\FDB\\IDX\\FDB" + std::to_string(area) + ".IDX"));
    }
    files.push_back(bbs.read("C:\\FILES\\UP\\FILE1.ZIP"));
    return files;
  };
  const auto before = bbs_files();
  const std::string refused = "Files.MVJ Is Damaged: Nothing Was Changed And The Journal Is Left In Place.";
  struct Job {
    std::vector<std::string> arguments;
    int exit_code;
    std::string line;  // on standard error for a job that stops, else on its output
  } jobs[] = {
      {{"/PACK", "ALL"}, 2, refused},
      {{"/MOVE", "1", "2", "FILE1.ZIP"}, 2, refused},
      {{"/CHECK"}, 1,
       "Base  C:\\QX\\Files.MVJ  a damaged tovask journal (cut or altered): tovask's next start "
       "refuses it and changes nothing (\"" + refused + "\"); see the README"},
  };
  for (const Job& job : jobs) {
    SCOPED_TRACE(job.arguments.front());
    bbs.restart();
    const auto start = std::chrono::steady_clock::now();
    const ScriptRun result = run_script(*bbs.process, job.arguments);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(result.exit_code, job.exit_code);
    const std::string& said = job.exit_code == 2 ? result.err : result.out;
    EXPECT_NE(said.find(job.line), std::string::npos) << said;
  }
  EXPECT_EQ(std::filesystem::file_size(bbs.host("C:\\QX\\Files.MVJ")), uint64_t{16} << 30);
  EXPECT_TRUE(bbs_files() == before);
  EXPECT_FALSE(bbs.exists("C:\\FILES\\DL\\FILE1.ZIP"));
}

}  // namespace
}  // namespace qx::tovask::testing
