// Saving a reordering that moves all of 1000 areas with their database files:
// area 1000 cut and pasted at position 1, so every area takes the number above
// its old one. Measured, in turns, against a plain loop in the same run that does the same
// renames (to .TMP, then to the new number) and the same record copies through
// the same file services, with no journal, no checks and no screen. Prints the
// median of a few runs of each and their ratio.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

#include "common/area_file.h"
#include "common/database_names.h"
#include "pallidor/save.h"
#include "platform/run_time_error.h"
#include "platform/scripted_console.h"
#include "tests/support/bbs_fixture.h"

namespace {

using qx::DatabaseKind;
using qx::pallidor::OldNumber;
using qx::testing::BbsFixture;

constexpr int AREAS = qx::MAX_AREAS;
constexpr int RUNS = 5;
constexpr DatabaseKind KINDS[] = {DatabaseKind::idx, DatabaseKind::hdr, DatabaseKind::txt};

void write_bbs(BbsFixture& bbs) {
  std::vector<qx::testing::AreaDraft> drafts(AREAS);
  for (int n = 1; n <= AREAS; ++n) {
    drafts[n - 1].name = "Area " + std::to_string(n);
    for (DatabaseKind kind : KINDS) {
      bbs.write(qx::database_file_name(BbsFixture::FILE_BASE_PATH, kind, n),
                qx::testing::to_bytes(drafts[n - 1].name));
    }
  }
  bbs.write_areas(drafts);
}

// The old number at each position after area 1000 is pasted at position 1.
int old_number_at(int position) {
  return position == 1 ? AREAS : position - 1;
}

void pallidor_save(BbsFixture& bbs) {
  qx::pallidor::PallidorState state;
  state.file_base_path = BbsFixture::FILE_BASE_PATH;
  for (int p = 1; p <= AREAS; ++p) {
    state.area_slots[p] = {"Area " + std::to_string(old_number_at(p)),
                           static_cast<OldNumber>(old_number_at(p))};
  }
  qx::ScriptedConsole console;
  qx::pallidor::save_area_list(console, state, bbs.files);
}

void plain_loop(BbsFixture& bbs) {
  qx::FileSystem& files = bbs.files;
  const std::string& base = BbsFixture::FILE_BASE_PATH;
  for (int k = 1; k <= AREAS; ++k) {
    for (DatabaseKind kind : KINDS) {
      qx::check(files.rename(qx::database_file_name(base, kind, k),
                             qx::database_file_name(base, kind, k, ".TMP")),
                "rename");
    }
  }
  qx::DosFile old_file = qx::open_area_file(files, "Files.QX");
  auto created = files.create("Files.NEW", qx::AREA_RECORD_SIZE);
  qx::check(created.code, "create");
  qx::AreaRecord record;
  for (int p = 1; p <= AREAS; ++p) {
    const int k = old_number_at(p);
    for (DatabaseKind kind : KINDS) {
      qx::check(files.rename(qx::database_file_name(base, kind, k, ".TMP"),
                             qx::database_file_name(base, kind, p)),
                "rename");
    }
    qx::read_area_record(old_file, k, record);
    qx::write_area_record(created.value, p, record);
  }
  qx::check(created.value.close(), "close");
  qx::check(old_file.close(), "close");
  qx::check(files.rename("Files.QX", "Files.Old"), "rename");
  qx::check(files.rename("Files.NEW", "Files.QX"), "rename");
}

// Milliseconds of one run on a fresh tree (the tree is not timed).
double run_ms(const std::function<void(BbsFixture&)>& body) {
  BbsFixture bbs;
  write_bbs(bbs);
  const auto start = std::chrono::steady_clock::now();
  body(bbs);
  const auto end = std::chrono::steady_clock::now();
  if (bbs.read_areas().at(0).name() != "Area 1000") {
    std::fprintf(stderr, "the save did not reorder FILES.QX\n");
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(end - start).count();
}

double median(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

}  // namespace

int main() {
  // Taken in turns, so that a change in the machine's load falls on both.
  std::vector<double> plain_times, saved_times;
  for (int run = 0; run < RUNS; ++run) {
    plain_times.push_back(run_ms(plain_loop));
    saved_times.push_back(run_ms(pallidor_save));
  }
  const double plain = median(plain_times);
  const double saved = median(saved_times);
  std::printf("save moving all %d areas (3 database files each), median of %d runs:\n", AREAS,
              RUNS);
  std::printf("  plain loop of the renames and record copies: %8.1f ms\n", plain);
  std::printf("  pallidor save (journal, plan, checks):       %8.1f ms\n", saved);
  std::printf("  ratio pallidor / plain:                      %8.2f\n", saved / plain);
  return 0;
}
