// Saving a reordering that moves all of 1000 areas with their database files:
// area 1000 cut and pasted at position 1, so every area takes the number above
// its old one. Measured, in turns, against two plain loops in the same run that
// do the same renames (to .TMP, then to the new number) and the same record
// copies, with no journal, no checks and no screen: one through the same file
// services, one of raw system calls (which also flushes what the save flushes:
// the directories after each pass, the new FILES.QX). Prints the median of a
// few runs of each and the ratios.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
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

void must(bool done, const char* what) {
  if (done) return;
  std::perror(what);
  std::exit(1);
}

void fsync_directory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  must(fd >= 0 && fsync(fd) == 0 && ::close(fd) == 0, "fsync directory");
}

void raw_rename(const std::string& from, const std::string& to) {
  must(renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0, "rename");
}

void raw_system_calls(BbsFixture& bbs) {
  std::array<std::string, 3> directories;
  for (size_t i = 0; i < directories.size(); ++i) {
    directories[i] = bbs.host(BbsFixture::FILE_BASE_PATH + std::string(qx::kind_text(KINDS[i])));
  }
  const auto file = [&](size_t i, int number, std::string_view extension) {
    std::string name = directories[i];
    name.append("/FDB").append(std::to_string(number));
    if (extension.empty()) return name.append(".").append(qx::kind_text(KINDS[i]));
    return name.append(extension);
  };
  for (int k = 1; k <= AREAS; ++k) {
    for (size_t i = 0; i < directories.size(); ++i) raw_rename(file(i, k, {}), file(i, k, ".TMP"));
  }
  for (const std::string& directory : directories) fsync_directory(directory);
  const std::string area_file = bbs.host("Files.QX");
  const std::string new_file = bbs.host("Files.NEW");
  const int old_fd = ::open(area_file.c_str(), O_RDONLY | O_CLOEXEC);
  const int new_fd = ::open(new_file.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  must(old_fd >= 0 && new_fd >= 0, "open");
  std::array<uint8_t, qx::AREA_RECORD_SIZE> record{};
  for (int p = 1; p <= AREAS; ++p) {
    const int k = old_number_at(p);
    for (size_t i = 0; i < directories.size(); ++i) raw_rename(file(i, k, ".TMP"), file(i, p, {}));
    const auto size = static_cast<off_t>(record.size());
    must(pread(old_fd, record.data(), record.size(), (k - 1) * size) == size, "read");
    must(pwrite(new_fd, record.data(), record.size(), (p - 1) * size) == size, "write");
  }
  must(fsync(new_fd) == 0 && ::close(new_fd) == 0 && ::close(old_fd) == 0, "close");
  for (const std::string& directory : directories) fsync_directory(directory);
  raw_rename(area_file, bbs.host("Files.Old"));
  raw_rename(new_file, area_file);
  fsync_directory(bbs.host("C:\\QX"));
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
  // Taken in turns, so that a change in the machine's load falls on all three.
  std::vector<double> raw_times, plain_times, saved_times;
  for (int run = 0; run < RUNS; ++run) {
    raw_times.push_back(run_ms(raw_system_calls));
    plain_times.push_back(run_ms(plain_loop));
    saved_times.push_back(run_ms(pallidor_save));
  }
  const double raw = median(raw_times);
  const double plain = median(plain_times);
  const double saved = median(saved_times);
  std::printf("save moving all %d areas (3 database files each), median of %d runs:\n", AREAS,
              RUNS);
  std::printf("  raw system calls (renames, record copies, flushes): %8.1f ms\n", raw);
  std::printf("  plain loop through the file services:               %8.1f ms\n", plain);
  std::printf("  pallidor save (journal, plan, checks):              %8.1f ms\n", saved);
  std::printf("  ratio pallidor / file services loop:                %8.2f\n", saved / plain);
  std::printf("  ratio pallidor / raw system calls:                  %8.2f\n", saved / raw);
  return 0;
}
