// tovask's jobs for scripts as cron runs them: the built program started with
// its arguments and timed from the fork to its exit, on a BBS in a temporary
// tree, against a plain baseline of the same work in the same run:
//
//  1. /PACK ALL on 1000 areas of 10 records, one of them marked deleted in
//     each. Baseline: `tovask --version` run the same way (the process, its
//     libraries and its exit; no job) plus a plain loop of the system calls a
//     pack that survives a crash needs, per area: open, read and close the HDR
//     and IDX files; create, write, fsync and close a working file for each;
//     rename both over the old ones; fsync the two directories.
//  2. /MOVE of 1000 files of one area to another on the same drive, then the
//     pack of the source. Baseline: --version as above plus, per file: rename
//     the file; append its HDR and IDX records and its description to the
//     target's files; write the source record back marked deleted and its IDX
//     record emptied; fsync the target's HDR, IDX and TXT files, the source's
//     HDR and IDX files and both area directories; then one pack of the
//     source as in 1.
//
// Each figure is the median of alternating runs on a fresh tree, so a busy
// moment of the machine falls on both.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "bench/support/require.h"
#include "bench/support/row.h"
#include "bench/support/timing.h"
#include "common/hdr_record.h"
#include "common/idx_record.h"
#include "tests/support/bbs_fixture.h"

extern char** environ;

namespace {

using qx::bench::median;
using qx::bench::milliseconds_of;
using qx::bench::require;
using qx::testing::AreaDraft;
using qx::testing::BbsFixture;
using qx::testing::FileDraft;

constexpr int AREAS = 1000;
constexpr int RECORDS_PER_AREA = 10;
constexpr int MOVED_FILES = 1000;

struct Bbs {
  BbsFixture fixture;
  std::string host(const std::string& dos) const { return fixture.host(dos); }
};

std::string area_directory(int area) {
  return "C:\\FILES\\A" + std::to_string(area) + "\\";
}

// 1000 areas, each with its directory and 10 records whose first is deleted;
// with `moved_files`, area 1 holds that many files instead.
void write_base(Bbs& bbs, int moved_files) {
  std::vector<AreaDraft> areas;
  for (int area = 1; area <= AREAS; ++area) {
    areas.push_back({.name = "Area " + std::to_string(area), .path = area_directory(area)});
  }
  bbs.fixture.write_areas(areas);
  for (int area = 1; area <= AREAS; ++area) {
    std::vector<FileDraft> files;
    const int count = area == 1 && moved_files > 0 ? moved_files : RECORDS_PER_AREA;
    for (int i = 1; i <= count; ++i) {
      files.push_back({std::string("F").append(std::to_string(i)).append(".ZIP"),
                       std::string("file ").append(std::to_string(i)), 100});
    }
    auto database = qx::testing::make_database(files);
    if (moved_files == 0) database.hdr[0].set_flags(qx::FILE_DELETED);
    bbs.fixture.write_database(area, database);
    if (moved_files > 0 && area <= 2) {
      bbs.fixture.write_area_files(area_directory(area), area == 1 ? files : std::vector<FileDraft>{});
    }
    bbs.fixture.make_directory(area_directory(area));
  }
}

// The built program with these arguments, from the fork to its exit.
double run_tovask(const Bbs& bbs, std::vector<std::string> arguments) {
  std::vector<std::string> words = {TOVASK_PATH};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<std::string> environment = {"QX=C:\\QX",
                                          "QX_DRIVES=" + bbs.fixture.files.drives().text()};
  std::vector<char*> argv, envp;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  const std::string directory = bbs.host("C:\\QX");
  int status = 0;
  const double ms = milliseconds_of([&] {
    pid_t child = 0;
    require(chdir(directory.c_str()) == 0, "chdir");
    require(posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0,
            "spawn tovask");
    require(waitpid(child, &status, 0) == child, "wait for tovask");
  });
  posix_spawn_file_actions_destroy(&actions);
  require(WIFEXITED(status) && WEXITSTATUS(status) == 0, "tovask ended with 0");
  return ms;
}

std::vector<uint8_t> read_all(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  require(fd >= 0, "open for reading");
  std::vector<uint8_t> bytes(static_cast<size_t>(lseek(fd, 0, SEEK_END)));
  require(pread(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()), "read");
  close(fd);
  return bytes;
}

void write_synced(const std::string& path, const uint8_t* bytes, size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  require(fd >= 0, "create");
  require(write(fd, bytes, size) == static_cast<ssize_t>(size), "write");
  require(fsync(fd) == 0, "fsync");
  close(fd);
}

void sync_directory(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY);
  require(fd >= 0 && fsync(fd) == 0, "fsync directory");
  close(fd);
}

// The pack of one area: the records not marked deleted, through working files.
void plain_pack(const Bbs& bbs, int area) {
  const std::string hdr = bbs.host("C:\\QX\\FDB\\HDR\\FDB" + std::to_string(area) + ".HDR");
  const std::string idx = bbs.host("C:\\QX\\FDB\\IDX\\FDB" + std::to_string(area) + ".IDX");
  const std::vector<uint8_t> hdr_in = read_all(hdr);
  const std::vector<uint8_t> idx_in = read_all(idx);
  std::vector<uint8_t> hdr_out, idx_out;
  for (size_t r = 0; r < hdr_in.size() / qx::HDR_RECORD_SIZE; ++r) {
    const uint8_t* record = hdr_in.data() + r * qx::HDR_RECORD_SIZE;
    if ((record[71] & qx::FILE_DELETED) != 0) continue;
    hdr_out.insert(hdr_out.end(), record, record + qx::HDR_RECORD_SIZE);
    const uint8_t* index = idx_in.data() + r * qx::IDX_RECORD_SIZE;
    idx_out.insert(idx_out.end(), index, index + qx::IDX_RECORD_SIZE);
  }
  write_synced(hdr + ".$$$", hdr_out.data(), hdr_out.size());
  write_synced(idx + ".$$$", idx_out.data(), idx_out.size());
  require(rename((hdr + ".$$$").c_str(), hdr.c_str()) == 0, "rename HDR");
  require(rename((idx + ".$$$").c_str(), idx.c_str()) == 0, "rename IDX");
  sync_directory(bbs.host("C:\\QX\\FDB\\HDR"));
  sync_directory(bbs.host("C:\\QX\\FDB\\IDX"));
}

void plain_pack_all(const Bbs& bbs) {
  for (int area = 1; area <= AREAS; ++area) plain_pack(bbs, area);
}

void append(const std::string& path, const uint8_t* bytes, size_t size) {
  const int fd = open(path.c_str(), O_WRONLY | O_APPEND);
  require(fd >= 0 && write(fd, bytes, size) == static_cast<ssize_t>(size), "append");
  close(fd);
}

void sync_file(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  require(fd >= 0 && fsync(fd) == 0, "fsync file");
  close(fd);
}

void plain_move(const Bbs& bbs) {
  const auto name = [&](const char* kind, int area) {
    return bbs.host(std::string("C:\\QX\\FDB\\") + kind + "\\FDB" + std::to_string(area) + "." + kind);
  };
  const std::vector<uint8_t> hdr = read_all(name("HDR", 1));
  const std::vector<uint8_t> idx = read_all(name("IDX", 1));
  const std::vector<uint8_t> txt = read_all(name("TXT", 1));
  const int source_hdr = open(name("HDR", 1).c_str(), O_WRONLY);
  require(source_hdr >= 0, "open source HDR");
  const int source_idx = open(name("IDX", 1).c_str(), O_WRONLY);
  require(source_idx >= 0, "open source IDX");
  const qx::IdxRecord empty_idx;
  for (int r = 0; r < MOVED_FILES; ++r) {
    const std::string file = std::string("F").append(std::to_string(r + 1)).append(".ZIP");
    require(rename(bbs.host(area_directory(1) + file).c_str(),
                   bbs.host(area_directory(2) + file).c_str()) == 0,
            "rename file");
    qx::HdrRecord record;
    std::copy_n(hdr.data() + r * qx::HDR_RECORD_SIZE, qx::HDR_RECORD_SIZE, record.bytes.begin());
    const uint32_t offset = record.description_offset();
    size_t end = offset;
    while (end < txt.size() && txt[end] != 0) ++end;
    append(name("TXT", 2), txt.data() + offset, end + 1 - offset);
    append(name("HDR", 2), record.bytes.data(), record.bytes.size());
    append(name("IDX", 2), idx.data() + r * qx::IDX_RECORD_SIZE, qx::IDX_RECORD_SIZE);
    record.set_flags(qx::FILE_DELETED);
    require(pwrite(source_hdr, record.bytes.data(), record.bytes.size(),
                   static_cast<off_t>(r) * qx::HDR_RECORD_SIZE) ==
                static_cast<ssize_t>(record.bytes.size()),
            "mark source record");
    require(pwrite(source_idx, empty_idx.bytes.data(), empty_idx.bytes.size(),
                   static_cast<off_t>(r) * qx::IDX_RECORD_SIZE) ==
                static_cast<ssize_t>(empty_idx.bytes.size()),
            "empty source IDX record");
    for (const char* kind : {"HDR", "IDX", "TXT"}) sync_file(name(kind, 2));
    require(fsync(source_hdr) == 0, "fsync source HDR");
    require(fsync(source_idx) == 0, "fsync source IDX");
    sync_directory(bbs.host(area_directory(1)));
    sync_directory(bbs.host(area_directory(2)));
  }
  close(source_hdr);
  close(source_idx);
  plain_pack(bbs, 1);
}

void report(std::string_view job, const std::vector<double>& tovask,
            const std::vector<double>& baseline) {
  qx::bench::print_row(job, median(tovask), median(baseline), "1.5");
}

}  // namespace

int main() {
  const int runs = qx::bench::rounds(7);
  std::vector<double> pack, pack_plain, move, move_plain;
  for (int run = 0; run < runs; ++run) {
    {
      Bbs bbs;
      write_base(bbs, 0);
      pack.push_back(run_tovask(bbs, {"/PACK", "ALL"}));
      require(bbs.fixture.read_hdr(AREAS).size() == RECORDS_PER_AREA - 1, "tovask packed");
    }
    {
      Bbs bbs;
      write_base(bbs, 0);
      const double version = run_tovask(bbs, {"--version"});
      pack_plain.push_back(version + milliseconds_of([&] { plain_pack_all(bbs); }));
      require(bbs.fixture.read_hdr(AREAS).size() == RECORDS_PER_AREA - 1, "plain loop packed");
    }
    {
      Bbs bbs;
      write_base(bbs, MOVED_FILES);
      move.push_back(run_tovask(bbs, {"/MOVE", "1", "2", "*.*"}));
      require(bbs.fixture.read_hdr(2).size() == RECORDS_PER_AREA + MOVED_FILES, "tovask moved");
    }
    {
      Bbs bbs;
      write_base(bbs, MOVED_FILES);
      const double version = run_tovask(bbs, {"--version"});
      move_plain.push_back(version + milliseconds_of([&] { plain_move(bbs); }));
      require(bbs.fixture.read_hdr(2).size() == RECORDS_PER_AREA + MOVED_FILES, "plain loop moved");
    }
  }
  report("/PACK ALL, 1000 areas", pack, pack_plain);
  report("/MOVE of 1000 files, same drive", move, move_plain);
  return 0;
}
