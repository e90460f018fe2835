// Measures tovask /CHECK on a big file base: 1000 areas of 1000 records each,
// ten areas to a directory (100 directories of 10000 files; areas 1, 101, 201
// ... share the first, so the areas of a directory are far apart in FILES.QX),
// against a plain loop that does the same reading without any check: FILES.QX
// and every HDR, IDX and TXT file opened, read whole and closed, and each area
// directory listed once with every entry looked at relative to it, never
// through a link (fstatat, AT_SYMLINK_NOFOLLOW). The base is built on
// disk once; both are timed warm, median of a few rounds, and the ratio
// printed, with the process's peak memory after the checks against its peak
// before them, once the base was built.
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/row.h"
#include "bench/support/timing.h"
#include "common/database_names.h"
#include "tests/support/bbs_fixture.h"
#include "tovask/check/check.h"

namespace {

using qx::bench::median;
using qx::bench::seconds_of;

namespace fs = std::filesystem;
using qx::testing::BbsFixture;
using qx::testing::Bytes;

constexpr int AREAS = 1000;
constexpr int RECORDS = 1000;
constexpr int AREAS_PER_DIRECTORY = 10;

// The processor time of this thread (user and system), which other work on a
// busy machine does not inflate as it does the wall clock.
double cpu_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

struct Times {
  std::vector<double> wall;
  std::vector<double> cpu;
};

template <typename Work>
void measure(Times& times, Work&& work) {
  const double cpu_start = cpu_seconds();
  times.wall.push_back(seconds_of(work));
  times.cpu.push_back(cpu_seconds() - cpu_start);
}

void write_host_file(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

constexpr int DIRECTORIES = AREAS / AREAS_PER_DIRECTORY;

std::string directory_of(int area) {
  return std::string("D").append(std::to_string((area - 1) % DIRECTORIES + 1));
}

// "F0000001.ZIP" to "F1000000.ZIP": no name in two areas.
std::string file_name(int area, int record) {
  std::string number = std::to_string((area - 1) * RECORDS + record);
  return std::string("F").append(7 - number.size(), '0').append(number).append(".ZIP");
}

// The largest resident size the process has had so far, in MiB.
double peak_memory_mib() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// The host paths the plain loop reads.
struct BaseFiles {
  std::vector<std::string> files;
  std::vector<std::string> directories;
};

// Every area names its own thousand files, each with a two-byte description;
// each file holds its name. Written straight to the host, since the fixture's
// own writes look every name up case-blind.
BaseFiles build_base(BbsFixture& bbs) {
  BaseFiles base;
  const fs::path base_host = bbs.host(BbsFixture::FILE_BASE_PATH);
  const fs::path files_host = bbs.tree.root() / "d";
  std::vector<qx::AreaRecord> areas;
  for (int area = 1; area <= AREAS; ++area) {
    areas.push_back(qx::testing::make_area(
        {.name = std::string("Area ").append(std::to_string(area)),
         .path = std::string("D:\\").append(directory_of(area)).append("\\")}));
    std::vector<qx::testing::FileDraft> drafts;
    for (int r = 1; r <= RECORDS; ++r) {
      drafts.push_back({.name = file_name(area, r), .description = "x"});
    }
    const qx::testing::Database database = qx::testing::make_database(drafts);
    const Bytes hdr = qx::testing::records_bytes(database.hdr);
    const Bytes idx = qx::testing::records_bytes(database.idx);
    for (const auto& [kind, bytes] :
         {std::pair{"HDR", &hdr}, {"IDX", &idx}, {"TXT", &database.txt}}) {
      const fs::path path =
          base_host / kind /
          qx::database_entry_name(area, std::string(".").append(kind));
      write_host_file(path, *bytes);
      base.files.push_back(path.string());
    }
    const fs::path directory = files_host / directory_of(area);
    if (area <= DIRECTORIES) {
      fs::create_directories(directory);
      base.directories.push_back(directory.string());
    }
    for (const auto& draft : drafts) {
      write_host_file(directory / draft.name, qx::testing::to_bytes(draft.name));
    }
  }
  bbs.write_areas(areas);
  base.files.insert(base.files.begin(), bbs.host(BbsFixture::SYSTEM_PATH + "Files.QX"));
  return base;
}

// The same reading without the check: returns the bytes and names seen, so
// nothing is optimised away.
uint64_t plain_loop(const BaseFiles& base) {
  uint64_t seen = 0;
  std::vector<char> buffer;
  for (const std::string& path : base.files) {
    const int fd = open(path.c_str(), O_RDONLY);
    struct stat info {};
    fstat(fd, &info);
    buffer.resize(static_cast<size_t>(info.st_size));
    seen += static_cast<uint64_t>(read(fd, buffer.data(), buffer.size()));
    close(fd);
  }
  for (const std::string& path : base.directories) {
    DIR* dir = opendir(path.c_str());
    while (const dirent* entry = readdir(dir)) {
      struct stat info {};
      fstatat(dirfd(dir), entry->d_name, &info, AT_SYMLINK_NOFOLLOW);
      seen += 1;
    }
    closedir(dir);
  }
  return seen;
}

}  // namespace

int main() {
  BbsFixture bbs;
  BaseFiles base;
  const double built = seconds_of([&] { base = build_base(bbs); });
  std::printf("file base: %d areas of %d records, %zu area directories (built in %.1f s)\n", AREAS,
              RECORDS, base.directories.size(), built);

  const double memory_before = peak_memory_mib();
  std::string summary;
  uint64_t seen = 0;
  Times check_times, loop_times;
  const int rounds = qx::bench::rounds(7);
  for (int round = 0; round < rounds; ++round) {
    measure(check_times, [&] {
      std::ostringstream out;
      if (qx::tovask::run_check(bbs.process, out) != 0) std::printf("the check found problems!\n");
      summary = out.str();
    });
    measure(loop_times, [&] { seen = plain_loop(base); });
  }
  std::printf("report: %s", summary.c_str());
  std::printf("plain loop: %llu bytes and entries\n", static_cast<unsigned long long>(seen));
  qx::bench::print_row(
      "/CHECK 1000 areas x 1000 records (vs plain reads of the same files and dirs)",
      median(check_times.wall) * 1e3, median(loop_times.wall) * 1e3, "1.5");
  qx::bench::print_row("/CHECK 1000 areas x 1000 records, processor time (vs the same plain loop)",
                       median(check_times.cpu) * 1e3, median(loop_times.cpu) * 1e3, "-");
  qx::bench::print_row("/CHECK peak memory, MiB (vs the process's peak before the checks)",
                       peak_memory_mib(), memory_before, "-");
  return 0;
}
