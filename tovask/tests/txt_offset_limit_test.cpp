// A description's offset is 32 bits: a target TXT file (here a sparse one of
// 5 GB that the BBS's user planted) that cannot take a file's description below
// 4 GB is a limit like a full HDR file. The file stays in its area with its
// records, from the screens and from /MOVE alike, the move goes on with the
// next file, no journal is left behind, and the next start runs. A file whose
// description no longer fits once its turn comes is given back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "tovask/screens/move_files.h"
#include "tovask/tests/move_fixture.h"
#include "tovask/tests/script_run.h"
#include "tovask/tovask.h"

namespace qx::tovask::testing {
namespace {

namespace fs = std::filesystem;

constexpr uint64_t FOUR_GB = uint64_t{1} << 32;
constexpr const char* TARGET_TXT = "C:\\QX\\FDB\\TXT\\FDB1.TXT";

// Two files to move into area 1, from a directory on C: (a rename) or on D:
// (a copy).
const std::vector<FileDraft>& incoming_files() {
  static const std::vector<FileDraft> drafts = {
      {"NEW1.ZIP", "The first new file", 1200},
      {"NEW2.ZIP", "The second new file", 800},
  };
  return drafts;
}

uint64_t description_bytes(const FileDraft& draft) {
  return draft.description.size() + 1;
}

// The first bytes of a file: what its records point at.
Bytes head_of(const fs::path& path, size_t bytes) {
  std::ifstream in(path, std::ios::binary);
  Bytes head(bytes);
  in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(bytes));
  head.resize(static_cast<size_t>(in.gcount()));
  return head;
}

struct Front {
  const char* name;
  // Moves both incoming files from `source` to area 1; the lines it showed.
  std::function<std::vector<std::string>(MoveBbs&, int source)> run;
};

// The screens' lines are rows 24 and 25 at each pause: a database step's
// message follows "Copying File Database Info..." and runs on into row 25.
std::vector<std::string> from_the_screens(MoveBbs& bbs, int source) {
  bbs.load(source);
  bbs.tag({"NEW1.ZIP", "NEW2.ZIP"});
  bbs.leave_list();
  bbs.bar_on(UPLOADS);
  bbs.console.add({MouseEvent{}, 'x'});
  move_tagged_files(*bbs.state);
  std::vector<std::string> lines;
  for (const Screen& screen : bbs.console.screens_at_delays) {
    lines.push_back(screen.row_text(24) + screen.row_text(25));
  }
  return lines;
}

std::vector<std::string> by_move_job(MoveBbs& bbs, int source) {
  bbs.restart();
  const ScriptRun run = run_script(*bbs.process, {"/MOVE", std::to_string(source), "1", "NEW?.ZIP"});
  std::vector<std::string> lines = run.lines();
  lines.push_back("exit " + std::to_string(run.exit_code.value_or(-1)));
  return lines;
}

bool has(const std::vector<std::string>& lines, const std::string& text) {
  return std::ranges::any_of(
      lines, [&](const std::string& line) { return line.find(text) != std::string::npos; });
}

// The incoming files in `source`'s directory with their records, and area 1's
// TXT file `txt_bytes` long, its holes costing nothing.
class Planted {
 public:
  Planted(int source, uint64_t txt_bytes) : source_(source) {
    bbs.bbs.write_database(source, qx::testing::make_database(incoming_files()));
    bbs.bbs.write_area_files(MoveBbs::directory_of(source), incoming_files());
    fs::resize_file(bbs.host(TARGET_TXT), txt_bytes);
    source_database_ = {bbs.bbs.read_hdr(source), bbs.bbs.read_idx(source), bbs.bbs.read_txt(source)};
    target_hdr_ = bbs.bbs.read_hdr(UPLOADS);
    target_idx_ = bbs.bbs.read_idx(UPLOADS);
    target_txt_head_ = head_of(bbs.host(TARGET_TXT), 4096);
    for (const FileDraft& draft : incoming_files()) {
      contents.push_back(bbs.read(MoveBbs::directory_of(source) + draft.name));
    }
    bbs.restart();
  }

  // The file in its own area, byte for byte, with its records (now at
  // `record`, counted from 0, once a pack went through the area).
  void expect_stayed(size_t file, size_t record) {
    const std::string& name = incoming_files()[file].name;
    EXPECT_EQ(bbs.read(MoveBbs::directory_of(source_) + name), contents[file]) << name;
    EXPECT_FALSE(bbs.exists(MoveBbs::directory_of(UPLOADS) + name)) << name;
    const std::vector<HdrRecord> hdr = bbs.bbs.read_hdr(source_);
    const std::vector<IdxRecord> idx = bbs.bbs.read_idx(source_);
    ASSERT_LT(record, hdr.size()) << name;
    ASSERT_LT(record, idx.size()) << name;
    EXPECT_EQ(hdr[record], source_database_.hdr[file]) << name;
    EXPECT_EQ(idx[record], source_database_.idx[file]) << name;
  }

  void expect_target_records() {
    EXPECT_EQ(bbs.bbs.read_hdr(UPLOADS), target_hdr_);
    EXPECT_EQ(bbs.bbs.read_idx(UPLOADS), target_idx_);
  }

  void expect_target_txt(uint64_t size) {
    EXPECT_EQ(fs::file_size(bbs.host(TARGET_TXT)), size);
    EXPECT_EQ(head_of(bbs.host(TARGET_TXT), 4096), target_txt_head_);
  }

  // No journal, and a start of the screens that runs as any other.
  void expect_next_start_runs() {
    EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVJ"));
    EXPECT_FALSE(bbs.exists("C:\\QX\\Files.MVT"));
    bbs.restart();
    bbs.console.add({'x', Key::Esc});
    const size_t first = bbs.console.items_taken();
    EXPECT_EQ(run_tovask(bbs.console, *bbs.process), 0);
    EXPECT_FALSE(bbs.console.screen_at_key(first).find("Did Not End Normally"))
        << bbs.console.screen_at_key(first).dump();
  }

  MoveBbs bbs;
  std::vector<Bytes> contents;

 private:
  int source_;
  qx::testing::Database source_database_;
  std::vector<HdrRecord> target_hdr_;
  std::vector<IdxRecord> target_idx_;
  Bytes target_txt_head_;
};

class TargetTxtPastTheLimit : public ::testing::TestWithParam<Front> {};

TEST_P(TargetTxtPastTheLimit, EveryFileStaysInItsAreaWithItsRecords) {
  for (const int source : {DOWNLOADS, DRIVE_D}) {
    SCOPED_TRACE("from area " + std::to_string(source));
    constexpr uint64_t FIVE_GB = 5 * (uint64_t{1} << 30);
    Planted planted(source, FIVE_GB);
    MoveBbs& bbs = planted.bbs;
    const std::vector<std::string> lines = GetParam().run(bbs, source);

    EXPECT_FALSE(has(lines, "Runtime error")) << ::testing::PrintToString(lines);
    if (std::string(GetParam().name) == "screens") {
      EXPECT_TRUE(has(lines, std::string(TARGET_TXT) + " Is Full (4 GB)"))
          << ::testing::PrintToString(lines);
    } else {
      const std::string skipped = std::string("  skipped: ") + TARGET_TXT +
                                  " is full: its descriptions must start below 4 GB; the file "
                                  "stays in area " +
                                  std::to_string(source);
      EXPECT_EQ(lines, (std::vector<std::string>{
                           "NEW1.ZIP" + skipped, "NEW2.ZIP" + skipped,
                           "Area " + std::to_string(source) + "  " +
                               (source == DOWNLOADS ? "Downloads" : "Drive D Files") +
                               "  left as it was: no deleted records",
                           "0 files moved, 2 skipped", "exit 1"}));
    }
    planted.expect_stayed(0, 0);
    planted.expect_stayed(1, 1);
    EXPECT_EQ(bbs.bbs.read_hdr(source).size(), incoming_files().size());
    planted.expect_target_records();
    planted.expect_target_txt(FIVE_GB);
    planted.expect_next_start_runs();
  }
}

// Room below 4 GB for the first file's description and not for the second's:
// the first moves, the second is given back with its records, and the TXT file
// ends exactly at the limit.
TEST_P(TargetTxtPastTheLimit, TheFileWhoseDescriptionNoLongerFitsIsGivenBack) {
  for (const int source : {DOWNLOADS, DRIVE_D}) {
    SCOPED_TRACE("from area " + std::to_string(source));
    const uint64_t room = description_bytes(incoming_files()[0]);
    Planted planted(source, FOUR_GB - room);
    MoveBbs& bbs = planted.bbs;
    const std::vector<std::string> lines = GetParam().run(bbs, source);

    EXPECT_FALSE(has(lines, "Runtime error")) << ::testing::PrintToString(lines);
    const std::string target_name = MoveBbs::directory_of(UPLOADS) + "NEW1.ZIP";
    EXPECT_EQ(bbs.read(target_name), planted.contents[0]);
    EXPECT_FALSE(bbs.exists(MoveBbs::directory_of(source) + "NEW1.ZIP"));
    // The second file's records are all that is left in the source once the
    // run's pack went through it.
    EXPECT_EQ(bbs.bbs.read_hdr(source).size(), 1u) << ::testing::PrintToString(lines);
    planted.expect_stayed(1, 0);
    const std::vector<HdrRecord> target = bbs.bbs.read_hdr(UPLOADS);
    ASSERT_EQ(target.size(), upload_files().size() + 1);
    EXPECT_EQ(target.back().file_name(), "NEW1.ZIP");
    EXPECT_EQ(target.back().description_offset(), FOUR_GB - room);
    EXPECT_EQ(bbs.bbs.read_idx(UPLOADS).size(), target.size());
    if (std::string(GetParam().name) == "job") {
      EXPECT_TRUE(has(lines, "NEW1.ZIP  moved")) << ::testing::PrintToString(lines);
      EXPECT_TRUE(has(lines, "NEW2.ZIP  skipped: " + std::string(TARGET_TXT) + " is full"))
          << ::testing::PrintToString(lines);
      EXPECT_EQ(lines.back(), "exit 1");
    } else {
      EXPECT_TRUE(has(lines, std::string(TARGET_TXT) + " Is Full (4 GB)"))
          << ::testing::PrintToString(lines);
    }
    planted.expect_target_txt(FOUR_GB);
    planted.expect_next_start_runs();
  }
}

INSTANTIATE_TEST_SUITE_P(Moves, TargetTxtPastTheLimit,
                         ::testing::Values(Front{"screens", from_the_screens},
                                           Front{"job", by_move_job}),
                         [](const auto& front) { return std::string(front.param.name); });

// The dry run says what the run does: each file skipped, the move going on.
TEST(TargetTxtPastTheLimitDryRun, SaysEachFileStays) {
  MoveBbs bbs;
  bbs.bbs.write_database(DOWNLOADS, qx::testing::make_database(incoming_files()));
  bbs.bbs.write_area_files(MoveBbs::directory_of(DOWNLOADS), incoming_files());
  fs::resize_file(bbs.host(TARGET_TXT), 5 * (uint64_t{1} << 30));
  bbs.restart();
  const ScriptRun run = run_script(*bbs.process, {"/MOVE", "2", "1", "NEW?.ZIP", "--dry-run"});
  const std::string skipped = std::string("  would be skipped: ") + TARGET_TXT +
                              " is full: its descriptions must start below 4 GB; the file stays "
                              "in area 2";
  EXPECT_EQ(run.lines(), (std::vector<std::string>{
                             "NEW1.ZIP" + skipped, "NEW2.ZIP" + skipped,
                             "Area 2  Downloads  left as it was: no deleted records",
                             "0 files would be moved, 2 would be skipped; nothing was changed"}));
  EXPECT_EQ(run.exit_code, 1);
}

}  // namespace
}  // namespace qx::tovask::testing
