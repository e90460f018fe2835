// Saving a reordering that moves all of 1000 areas with their database files:
// area 1000 cut and pasted at position 1, so every area takes the number above
// its old one. Measured against loops of raw system calls in the same run, with
// no file services (no name lookups, no directory reads, no checks) and no
// screen:
//
//   with the journal  every write, rename and flush the save makes, in its
//                     order: the journal published before the moves, after them
//                     and before FILES.QX is published (work file written and
//                     flushed, renamed over Files.JNL, directory flushed); the
//                     renames to .TMP; the directories flushed; the renames to
//                     the new numbers with the record copies into Files.NEW;
//                     Files.NEW and the directories flushed; FILES.QX published
//                     and its directory flushed; the journal removed and its
//                     removal flushed.
//   data steps only   the same without the journal and the flushes that exist
//                     for its sake.
//
// Each run gets a fresh tree, committed to disk before the clock starts, so no
// loop pays for the tree's own writing. The three are taken in turns, in a
// rotating order, so that a change in the machine's load falls on all of them;
// the ratios are the medians of the ratios within each turn.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/require.h"
#include "bench/support/row.h"
#include "bench/support/timing.h"
#include "common/area_file.h"
#include "common/bbs_file_names.h"
#include "pallidor/journal.h"
#include "pallidor/save.h"
#include "tests/support/bbs_fixture.h"
#include "tests/support/scripted_console.h"

namespace {

using qx::bench::median;
using qx::bench::milliseconds_of;
using qx::bench::require;

using qx::DatabaseKind;
using qx::pallidor::JournalPhase;
using qx::AreaNumber;
using qx::testing::BbsFixture;

constexpr int AREAS = qx::MAX_AREAS;
const int RUNS = qx::bench::rounds(11);
constexpr std::array<DatabaseKind, 3> KINDS = {DatabaseKind::idx, DatabaseKind::hdr,
                                               DatabaseKind::txt};

// The old number at each position after area 1000 is pasted at position 1.
int old_number_at(int position) {
  return position == 1 ? AREAS : position - 1;
}

std::string database_directory(const BbsFixture& bbs, DatabaseKind kind) {
  return bbs.host(BbsFixture::FILE_BASE_PATH + std::string(qx::kind_text(kind)));
}

// The host directories are looked up once: a lookup per file would read a
// thousand-entry directory three thousand times.
void write_bbs(BbsFixture& bbs) {
  std::vector<qx::testing::AreaDraft> drafts(AREAS);
  for (DatabaseKind kind : KINDS) {
    const std::string directory = database_directory(bbs, kind);
    for (int n = 1; n <= AREAS; ++n) {
      drafts[n - 1].name = "Area " + std::to_string(n);
      const std::string name =
          std::string("/FDB").append(std::to_string(n)).append(".").append(qx::kind_text(kind));
      qx::testing::write_file(directory + name, qx::testing::to_bytes(drafts[n - 1].name));
    }
  }
  bbs.write_areas(drafts);
}

void pallidor_save(BbsFixture& bbs) {
  qx::pallidor::PallidorState state;
  state.file_base_path = BbsFixture::FILE_BASE_PATH;
  // As the start leaves it: the save looks again at a list of this length.
  state.area_records = AREAS;
  for (int p = 1; p <= AREAS; ++p) {
    state.area_slots[p] = {"Area " + std::to_string(old_number_at(p)),
                           static_cast<AreaNumber>(old_number_at(p))};
  }
  qx::ScriptedConsole console;
  qx::pallidor::save_area_list(console, state, bbs.files);
}

// The journal the save writes, in one of its phases (the same bytes).
std::string journal_text(JournalPhase phase) {
  qx::pallidor::Journal journal;
  journal.phase = phase;
  for (int p = 1; p <= AREAS; ++p) {
    journal.order.push_back(static_cast<AreaNumber>(old_number_at(p)));
    journal.moves.push_back({static_cast<AreaNumber>(old_number_at(p)),
                             p,
                             {DatabaseKind::idx, DatabaseKind::hdr, DatabaseKind::txt}});
  }
  return qx::pallidor::journal_text(journal);
}

void fsync_directory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  require(fd >= 0 && fsync(fd) == 0 && ::close(fd) == 0, "fsync directory");
}

void raw_rename(const std::string& from, const std::string& to) {
  require(renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0, "rename");
}

struct RawTree {
  std::array<std::string, 3> databases;  // by KINDS
  std::string system;                    // C:\QX

  std::string file(size_t i, int number, std::string_view extension) const {
    std::string name = databases[i];
    name.append("/FDB").append(std::to_string(number));
    if (extension.empty()) return name.append(".").append(qx::kind_text(KINDS[i]));
    return name.append(extension);
  }
  std::string in_system(std::string_view name) const {
    return std::string(system).append("/").append(name);
  }
  void flush_databases() const {
    for (const std::string& directory : databases) fsync_directory(directory);
  }
  // Work file written and flushed, renamed over the journal, directory flushed.
  void publish_journal(const std::string& text) const {
    const std::string work = in_system(qx::AREA_LIST_JOURNAL_WORK_NAME);
    const int fd = ::open(work.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    require(fd >= 0, "open journal");
    require(write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()), "write");
    require(fsync(fd) == 0 && ::close(fd) == 0, "close journal");
    require(std::rename(work.c_str(), in_system(qx::AREA_LIST_JOURNAL_NAME).c_str()) == 0,
            "rename journal");
    fsync_directory(system);
  }
};

struct RawJournal {
  std::string moving = journal_text(JournalPhase::moving);
  std::string renaming = journal_text(JournalPhase::renaming);
  std::string publishing = journal_text(JournalPhase::publishing);
};

void raw_system_calls(BbsFixture& bbs, const RawJournal* journal) {
  RawTree tree;
  for (size_t i = 0; i < tree.databases.size(); ++i) {
    tree.databases[i] = database_directory(bbs, KINDS[i]);
  }
  tree.system = bbs.host("C:\\QX");
  if (journal) tree.publish_journal(journal->moving);
  for (int k = 1; k <= AREAS; ++k) {
    for (size_t i = 0; i < KINDS.size(); ++i)
      raw_rename(tree.file(i, k, {}), tree.file(i, k, qx::RENUMBERING_EXTENSION));
  }
  tree.flush_databases();
  if (journal) tree.publish_journal(journal->renaming);
  const std::string area_file = tree.in_system(qx::AREA_FILE_NAME);
  const std::string new_file = tree.in_system(qx::NEW_AREA_FILE_NAME);
  const int old_fd = ::open(area_file.c_str(), O_RDONLY | O_CLOEXEC);
  const int new_fd = ::open(new_file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  require(old_fd >= 0 && new_fd >= 0, "open");
  std::array<uint8_t, qx::AREA_RECORD_SIZE> record{};
  for (int p = 1; p <= AREAS; ++p) {
    const int k = old_number_at(p);
    for (size_t i = 0; i < KINDS.size(); ++i)
      raw_rename(tree.file(i, k, qx::RENUMBERING_EXTENSION), tree.file(i, p, {}));
    const auto size = static_cast<off_t>(record.size());
    require(pread(old_fd, record.data(), record.size(), (k - 1) * size) == size, "read");
    require(pwrite(new_fd, record.data(), record.size(), (p - 1) * size) == size, "write");
  }
  require(fsync(new_fd) == 0 && ::close(new_fd) == 0 && ::close(old_fd) == 0, "close");
  tree.flush_databases();
  if (journal) {
    // Files.NEW's entry is on disk before the journal says it is complete.
    fsync_directory(tree.system);
    tree.publish_journal(journal->publishing);
  }
  // The old list keeps its second name, and the new one goes over it in one
  // rename, as the save publishes it.
  require(link(area_file.c_str(), tree.in_system(qx::OLD_AREA_FILE_NAME).c_str()) == 0, "link");
  require(std::rename(new_file.c_str(), area_file.c_str()) == 0, "rename");
  fsync_directory(tree.system);
  if (journal) {
    require(unlink(tree.in_system(qx::AREA_LIST_JOURNAL_NAME).c_str()) == 0, "unlink journal");
    fsync_directory(tree.system);
  }
}

// Milliseconds of one run on a fresh tree (the tree is not timed).
double run_ms(const std::function<void(BbsFixture&)>& body) {
  BbsFixture bbs;
  write_bbs(bbs);
  // One flush of a directory commits the tree's pending entries, which the
  // first flush of the timed loop would otherwise pay for.
  fsync_directory(bbs.host("C:\\QX"));
  const double ms = milliseconds_of([&] { body(bbs); });
  require(bbs.read_areas().at(0).name() == "Area 1000" &&
              bbs.read(BbsFixture::FILE_BASE_PATH + "TXT\\FDB1.TXT") ==
                  qx::testing::to_bytes("Area 1000") &&
              !bbs.exists(qx::AREA_LIST_JOURNAL_NAME),
          "the run reordered FILES.QX and the database files");
  return ms;
}

struct Contender {
  const char* label;
  std::function<void(BbsFixture&)> body;
  std::vector<double> times;
};

}  // namespace

int main() {
  const RawJournal journal;
  std::array<Contender, 3> contenders = {
      Contender{"raw system calls, with the journal:",
                [&](BbsFixture& bbs) { raw_system_calls(bbs, &journal); },
                {}},
      Contender{"raw system calls, data steps only:",
                [](BbsFixture& bbs) { raw_system_calls(bbs, nullptr); },
                {}},
      Contender{"pallidor save:", pallidor_save, {}},
  };
  for (int run = 0; run < RUNS; ++run) {
    for (size_t turn = 0; turn < contenders.size(); ++turn) {
      Contender& contender = contenders[(run + turn) % contenders.size()];
      contender.times.push_back(run_ms(contender.body));
    }
  }
  const auto ratios = [&](const Contender& baseline) {
    std::vector<double> within;
    for (int run = 0; run < RUNS; ++run)
      within.push_back(contenders[2].times[run] / baseline.times[run]);
    return within;
  };
  std::printf("save moving all %d areas (3 database files each), median of %d runs:\n", AREAS,
              RUNS);
  for (const Contender& contender : contenders) {
    std::printf("  %-36s %8.1f ms\n", contender.label, median(contender.times));
  }
  for (size_t i = 0; i < 2; ++i) {
    const std::vector<double> within = ratios(contenders[i]);
    std::printf("  ratio pallidor / %-27s %6.2f  (runs %.2f to %.2f)\n", contenders[i].label,
                median(within), *std::min_element(within.begin(), within.end()),
                *std::max_element(within.begin(), within.end()));
    std::string_view baseline = contenders[i].label;
    baseline.remove_suffix(1);  // its colon
    qx::bench::print_row(std::string("pallidor save, 1000 areas moved (vs ").append(baseline).append(")"),
                         median(contenders[2].times), median(contenders[i].times), "-",
                         median(within));
  }
  return 0;
}
