// Five figures of tovask's moves, each the median of 7 runs taken in turns
// with a plain baseline on a fresh tree, and their ratio:
//
//   1. 1000 tagged files moved to another area on the same drive (renames, the
//      database step, the pack), against a plain loop of the system calls the
//      job needs: the same renames, record reads and appends and flushes, on
//      host paths known beforehand, and a pack of the same records, with no
//      journal, no checks, no case-blind names and no screen.
//   2. One 200 MB file, on disk before the move starts, moved to another file
//      system (the tmpfs of F:), against a plain loop of the system calls a
//      copy move needs: pread and pwrite in 32000-byte blocks (the buffer the
//      move copies through), fsync of the copy and of its directory, unlink
//      of the source and fsync of its directory. The block copy alone is
//      measured against the same loop without the unlink.
//   3. A pack of an area of 65535 records, half of them deleted, against cp of
//      its HDR and IDX files followed by sync of them.
//   4. The move of 1 out of a directory that receives uploads all the while,
//      and into one, each against the same move beside a quiet BBS: a node
//      with no pause puts its files in the directory and appends their
//      records (to area 6's database, which shares area 1's directory, so
//      that the moved areas' records are the move's alone). What others
//      change in a directory must cost the move no more than the news of it.
//   5. The pack of figure 3 beside a node of the BBS that uploads into the area and
//      raises download counts every 20 ms, against the pack beside a quiet
//      BBS: what the looks again and the catching up cost.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/require.h"
#include "bench/support/row.h"
#include "bench/support/timing.h"
#include "common/bbs_file_names.h"
#include "common/hdr_record.h"
#include "common/idx_record.h"
#include "tovask/screens/move_files.h"
#include "tovask/moves/copy_file.h"
#include "tests/support/online_node.h"
#include "tovask/moves/pack.h"
#include "tovask/screens/pack_screen.h"
#include "tovask/screens/pack_screen.h"
#include "tovask/tests/move_fixture.h"

namespace {

using qx::bench::median;
using qx::bench::milliseconds_of;
using qx::bench::require;

using namespace qx;
using namespace qx::tovask;
using namespace qx::tovask::testing;

const int RUNS = qx::bench::rounds(7);
constexpr int MOVED_FILES = 1000;
constexpr size_t BIG_FILE_BYTES = 200u * 1024 * 1024;
constexpr int PACKED_RECORDS = 65535;

// ---- the plain system calls of the baselines ----

int open_host(const std::string& path, int flags) {
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0644);
  require(fd >= 0, "open");
  return fd;
}

void close_host(int fd) {
  require(::close(fd) == 0, "close");
}

void fsync_host(const std::string& path, int flags) {
  const int fd = open_host(path, O_RDONLY | flags);
  require(::fsync(fd) == 0, "fsync");
  close_host(fd);
}

size_t read_at(int fd, std::span<uint8_t> bytes, uint64_t offset) {
  const ssize_t got = ::pread(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
  require(got >= 0, "pread");
  return static_cast<size_t>(got);
}

void write_at(int fd, std::span<const uint8_t> bytes, uint64_t offset) {
  require(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)) ==
              static_cast<ssize_t>(bytes.size()),
          "pwrite");
}

uint64_t size_of(int fd) {
  struct stat info {};
  require(fstat(fd, &info) == 0, "fstat");
  return static_cast<uint64_t>(info.st_size);
}

void append(const std::string& path, std::span<const uint8_t> bytes) {
  const int fd = open_host(path, O_RDWR);
  write_at(fd, bytes, size_of(fd));
  close_host(fd);
}

// ---- 1. a thousand files on one drive ----

std::vector<FileDraft> thousand_files() {
  std::vector<FileDraft> drafts;
  for (int i = 1; i <= MOVED_FILES; ++i) {
    drafts.push_back({std::string("F").append(std::to_string(i)).append(".ZIP"),
                      std::string("file number ").append(std::to_string(i)), 100});
  }
  return drafts;
}

void write_thousand(MoveBbs& bbs) {
  const auto drafts = thousand_files();
  bbs.bbs.write_database(UPLOADS, qx::testing::make_database(drafts));
  bbs.bbs.write_area_files("C:\\FILES\\UP\\", drafts);
}

void tovask_move(MoveBbs& bbs) {
  bbs.load(UPLOADS);
  for (int row = 1; row <= MOVED_FILES; ++row) bbs.state->list.file_table[row].tagged = true;
  bbs.leave_list();
  bbs.bar_on(DOWNLOADS);
  bbs.console.add({MouseEvent{}, 'x'});
  move_tagged_files(*bbs.state);
}

// The host names of one area's database files.
struct HostDatabase {
  std::string hdr, idx, txt;
};

HostDatabase host_database(const MoveBbs& bbs, int area) {
  const std::string base = BbsFixture::FILE_BASE_PATH;
  const auto host = [&](DatabaseKind kind) {
    return bbs.host(database_file_name(base, kind, AreaNumber{area})).string();
  };
  return {host(DatabaseKind::hdr), host(DatabaseKind::idx), host(DatabaseKind::txt)};
}

// The pack without journal or screen: the kept pairs into working files,
// both flushed and renamed over the old ones, their directories flushed.
void plain_pack(const MoveBbs& bbs, int area) {
  const HostDatabase names = host_database(bbs, area);
  const std::string base = BbsFixture::FILE_BASE_PATH;
  const std::string works[] = {
      bbs.host(pack_work_file_name(base, DatabaseKind::hdr, AreaNumber{area})).string(),
      bbs.host(pack_work_file_name(base, DatabaseKind::idx, AreaNumber{area})).string()};
  const std::string olds[] = {names.hdr, names.idx};
  const size_t sizes[] = {HDR_RECORD_SIZE, IDX_RECORD_SIZE};
  std::vector<uint8_t> files[2];
  for (int k = 0; k < 2; ++k) {
    const int fd = open_host(olds[k], O_RDONLY);
    files[k].resize(size_of(fd));
    require(read_at(fd, files[k], 0) == files[k].size(), "read");
    close_host(fd);
  }
  std::vector<uint8_t> kept[2];
  HdrRecord hdr;
  for (size_t r = 0; r < files[0].size() / HDR_RECORD_SIZE; ++r) {
    std::copy_n(files[0].begin() + static_cast<std::ptrdiff_t>(r * HDR_RECORD_SIZE), HDR_RECORD_SIZE,
                hdr.bytes.begin());
    if ((hdr.flags() & FILE_DELETED) != 0) continue;
    for (int k = 0; k < 2; ++k) {
      const auto at = files[k].begin() + static_cast<std::ptrdiff_t>(r * sizes[k]);
      kept[k].insert(kept[k].end(), at, at + static_cast<std::ptrdiff_t>(sizes[k]));
    }
  }
  for (int k = 0; k < 2; ++k) {
    const int fd = open_host(works[k], O_RDWR | O_CREAT | O_TRUNC);
    write_at(fd, kept[k], 0);
    require(::fsync(fd) == 0, "fsync");
    close_host(fd);
    require(std::rename(works[k].c_str(), olds[k].c_str()) == 0, "rename");
    fsync_host(std::filesystem::path(olds[k]).parent_path().string(), O_DIRECTORY);
  }
}

// Each file renamed, both directories flushed, its records taken from the
// source (HDR marked deleted, IDX emptied, description read) and appended to
// the target, the five database files flushed; then the pack.
void plain_move(MoveBbs& bbs) {
  const std::string up = bbs.host("C:\\FILES\\UP").string();
  const std::string dl = bbs.host("C:\\FILES\\DL").string();
  const HostDatabase source = host_database(bbs, UPLOADS);
  const HostDatabase target = host_database(bbs, DOWNLOADS);
  std::vector<uint8_t> description(32000);
  for (int r = 1; r <= MOVED_FILES; ++r) {
    const std::string name = std::string("/F").append(std::to_string(r)).append(".ZIP");
    require(renameat2(AT_FDCWD, (up + name).c_str(), AT_FDCWD, (dl + name).c_str(),
                      RENAME_NOREPLACE) == 0,
            "rename");
    fsync_host(dl, O_DIRECTORY);
    fsync_host(up, O_DIRECTORY);
    HdrRecord hdr;
    const uint64_t hdr_at = static_cast<uint64_t>(r - 1) * HDR_RECORD_SIZE;
    int fd = open_host(source.hdr, O_RDWR);
    require(read_at(fd, hdr.bytes, hdr_at) == HDR_RECORD_SIZE, "read");
    hdr.set_flags(hdr.flags() | FILE_DELETED);
    write_at(fd, hdr.bytes, hdr_at);
    hdr.set_flags(hdr.flags() & ~FILE_DELETED);
    close_host(fd);
    fd = open_host(source.txt, O_RDONLY);
    const size_t got = read_at(fd, description, hdr.description_offset());
    close_host(fd);
    const auto zero = std::find(description.begin(), description.begin() + static_cast<std::ptrdiff_t>(got), 0);
    const size_t length = static_cast<size_t>(zero - description.begin()) + (zero == description.end() ? 0 : 1);
    IdxRecord idx;
    const uint64_t idx_at = static_cast<uint64_t>(r - 1) * IDX_RECORD_SIZE;
    fd = open_host(source.idx, O_RDWR);
    require(read_at(fd, idx.bytes, idx_at) == IDX_RECORD_SIZE, "read");
    write_at(fd, IdxRecord{}.bytes, idx_at);
    close_host(fd);
    fd = open_host(target.txt, O_RDWR);
    const uint64_t offset = size_of(fd);
    write_at(fd, std::span<const uint8_t>(description).first(length), offset);
    close_host(fd);
    hdr.set_description_offset(static_cast<uint32_t>(offset));
    append(target.hdr, hdr.bytes);
    append(target.idx, idx.bytes);
    for (const std::string* file : {&source.hdr, &source.idx, &target.txt, &target.hdr, &target.idx}) {
      fsync_host(*file, 0);
    }
  }
  plain_pack(bbs, UPLOADS);
}

double time_move(const std::function<void(MoveBbs&)>& body) {
  MoveBbs bbs;
  write_thousand(bbs);
  bbs.restart();
  const double ms = milliseconds_of([&] { body(bbs); });
  require(bbs.bbs.read_hdr(UPLOADS).empty(), "every record packed away");
  require(bbs.bbs.read_hdr(DOWNLOADS).size() == 10 + MOVED_FILES, "every record moved");
  require(bbs.exists("C:\\FILES\\DL\\F1000.ZIP"), "the files moved");
  return ms;
}

// ---- 4. beside a node uploading into the source or the target directory ----

// The move of 1 with a node uploading into the directory of `area` from the
// start of the move to its end; without an area, beside a quiet BBS.
double time_move_beside_node(std::optional<int> area) {
  std::optional<qx::testing::OnlineNode> node;
  const double ms = time_move([&](MoveBbs& bbs) {
    if (area) {
      node.emplace(qx::testing::node_area(bbs.bbs, SAME_DIR), qx::testing::NodePace::busy(),
                   qx::testing::OnlineNode::Work{.downloads = false,
                                                 .max_uploads = 20000,
                                                 .files_in = bbs.host(MoveBbs::directory_of(*area))});
    }
    tovask_move(bbs);
    if (node) node->stop();
  });
  require(!node || !node->uploads().empty(), "the node uploaded while the files moved");
  return ms;
}

// ---- 2. one big file to another file system ----

void write_big(MoveBbs& bbs) {
  Bytes block(1024 * 1024);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<uint8_t>(i * 7);
  const std::string host = bbs.host("C:\\FILES\\UP\\FILE3.ZIP");
  FILE* out = std::fopen(host.c_str(), "wb");
  require(out != nullptr, "big file created");
  for (size_t written = 0; written < BIG_FILE_BYTES; written += block.size()) {
    require(std::fwrite(block.data(), 1, block.size(), out) == block.size(), "big file written");
  }
  // On disk, as a file in an area long is: else the first flush on its drive,
  // which falls to tovask's journal and to no step of the plain loop, writes it out.
  require(std::fflush(out) == 0 && ::fsync(fileno(out)) == 0, "big file on disk");
  std::fclose(out);
}

double time_big_move() {
  MoveBbs bbs;
  write_big(bbs);
  bbs.load(UPLOADS);
  bbs.tag({"FILE3.ZIP"});
  bbs.leave_list();
  bbs.bar_on(OTHER_FS);
  bbs.console.add({MouseEvent{}, 'x'});
  const double ms = milliseconds_of([&] { move_tagged_files(*bbs.state); });
  require(bbs.exists("F:\\AREA\\FILE3.ZIP"), "the big file moved");
  return ms;
}

// The block copy alone, without the database step, the deletion of the
// source and the journal's flushes that a move adds.
double time_big_copy() {
  MoveBbs bbs;
  write_big(bbs);
  CopyResult copied;
  const double ms = milliseconds_of([&] {
    copied = copy_file(bbs.state->bbs, "C:\\FILES\\UP\\FILE3.ZIP", "F:\\AREA\\FILE3.ZIP",
                       [](uint64_t, uint64_t) {});
  });
  require(copied.outcome == CopyOutcome::copied, "the big file copied");
  return ms;
}

// The copy as a plain loop: the source read and the target written in the
// blocks of the one 32000-byte buffer the move copies through, the target
// and its directory flushed; for a move also the source deleted and its
// directory flushed.
double time_plain_copy_then(bool remove_source) {
  MoveBbs bbs;
  write_big(bbs);
  const std::string from = bbs.host("C:\\FILES\\UP\\FILE3.ZIP");
  const std::string to_directory = (bbs.memory_drive / "AREA").string();
  const std::string to = to_directory + "/FILE3.ZIP";
  const std::string from_directory = bbs.host("C:\\FILES\\UP").string();
  std::vector<uint8_t> block(32000);
  return milliseconds_of([&] {
    const int in = open_host(from, O_RDONLY);
    const int out = open_host(to, O_WRONLY | O_CREAT | O_EXCL);
    uint64_t at = 0;
    while (const size_t got = read_at(in, block, at)) {
      write_at(out, std::span<const uint8_t>(block).first(got), at);
      at += got;
    }
    require(::fsync(out) == 0, "fsync");
    close_host(out);
    close_host(in);
    fsync_host(to_directory, O_DIRECTORY);
    if (remove_source) {
      require(::unlink(from.c_str()) == 0, "unlink");
      fsync_host(from_directory, O_DIRECTORY);
    }
  });
}

double time_plain_copy() {
  return time_plain_copy_then(false);
}

double time_plain_copy_and_delete() {
  return time_plain_copy_then(true);
}

// ---- 3. a pack of 65535 records ----

void write_big_area(MoveBbs& bbs) {
  std::vector<HdrRecord> hdr(PACKED_RECORDS);
  std::vector<IdxRecord> idx(PACKED_RECORDS);
  for (int r = 0; r < PACKED_RECORDS; ++r) {
    hdr[r] = qx::testing::make_hdr({std::string("R").append(std::to_string(r)).append(".ZIP"), ""}, 0);
    if (r % 2 == 1) hdr[r].set_flags(FILE_DELETED);
    idx[r] = qx::testing::make_idx(r + 1);
  }
  bbs.bbs.write_database(DRIVE_D, hdr, idx, {});
}

double time_pack() {
  MoveBbs bbs;
  write_big_area(bbs);
  const double ms = milliseconds_of([&] { pack_area(*bbs.state, AreaNumber{DRIVE_D}); });
  require(bbs.bbs.read_hdr(DRIVE_D).size() == (PACKED_RECORDS + 1) / 2, "half packed away");
  return ms;
}

// The area written a while ago, as a BBS's files are: the pack's first look
// can trust their times.
void write_settled_big_area(MoveBbs& bbs) {
  write_big_area(bbs);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

double time_quiet_pack() {
  MoveBbs bbs;
  write_settled_big_area(bbs);
  PackWatcher quiet;
  return milliseconds_of([&] { (void)pack_database(bbs.state->bbs, AreaNumber{DRIVE_D}, quiet); });
}

double time_pack_beside_node() {
  MoveBbs bbs;
  write_settled_big_area(bbs);
  qx::testing::OnlineNode node(qx::testing::node_area(bbs.bbs, DRIVE_D),
                               qx::testing::NodePace::slow(), {});
  PackWatcher quiet;
  PackResult result;
  const double ms = milliseconds_of(
      [&] { result = pack_database(bbs.state->bbs, AreaNumber{DRIVE_D}, quiet); });
  node.stop();
  require(!result.busy, "a quiet moment found beside the node");
  require(qx::testing::node_work_problems(node, {qx::testing::node_area(bbs.bbs, DRIVE_D)}).empty(),
          "the node's work all there");
  for (const HdrRecord& record : bbs.bbs.read_hdr(DRIVE_D)) {
    require((record.flags() & FILE_DELETED) == 0, "packed beside the node");
  }
  return ms;
}

double time_cp_database() {
  MoveBbs bbs;
  write_big_area(bbs);
  std::string command;
  for (const char* kind : {"HDR", "IDX"}) {
    const std::string from = bbs.bbs.host(std::string("C:\\QX\\FDB\\") + kind + "\\FDB3." + kind);
    command += "cp '" + from + "' '" + from + ".copy' && sync '" + from + ".copy' && ";
  }
  command += "true";
  return milliseconds_of([&] { require(std::system(command.c_str()) == 0, "cp and sync"); });
}

void report(const char* what, const char* ours_name, const char* baseline_name,
            const std::function<double()>& ours, const std::function<double()>& baseline,
            const char* target) {
  std::vector<double> ours_times, baseline_times;
  for (int run = 0; run < RUNS; ++run) {
    baseline_times.push_back(baseline());
    ours_times.push_back(ours());
  }
  const double b = median(baseline_times);
  const double o = median(ours_times);
  std::printf("%s, median of %d runs:\n", what, RUNS);
  std::printf("  %-44s %9.1f ms\n", baseline_name, b);
  std::printf("  %-44s %9.1f ms\n", ours_name, o);
  std::printf("  ratio tovask / baseline: %.2f (target %s)\n", o / b, target);
  qx::bench::print_row(what, o, b, target);
}

}  // namespace

int main() {
  report(
      "moving 1000 tagged files on one drive, database step and pack",
      "tovask (journal, checks, screen)", "plain renames, record steps, flushes, pack",
      [] { return time_move(tovask_move); }, [] { return time_move(plain_move); }, "1.5 or less");
  report(
      "moving 1000 tagged files out of a directory receiving uploads", "beside a busy node",
      "the same move beside a quiet BBS", [] { return time_move_beside_node(UPLOADS); },
      [] { return time_move_beside_node(std::nullopt); }, "1.5 or less");
  report(
      "moving 1000 tagged files into a directory receiving uploads", "beside a busy node",
      "the same move beside a quiet BBS", [] { return time_move_beside_node(DOWNLOADS); },
      [] { return time_move_beside_node(std::nullopt); }, "1.5 or less");
  report("moving one 200 MB file to another file system", "tovask block copy and database step",
         "plain copy loop, flushes, delete, flush", time_big_move, time_plain_copy_and_delete,
         "1.1 or less");
  report("copying one 200 MB file to another file system", "tovask block copy alone",
         "plain copy loop and flushes", time_big_copy, time_plain_copy, "1.1 or less");
  report("packing 65535 records, half of them deleted", "tovask pack", "cp of HDR and IDX and sync",
         time_pack, time_cp_database, "2 or less");
  report("packing 65535 records beside a node writing every 20 ms", "tovask pack beside the node",
         "tovask pack beside a quiet BBS", time_pack_beside_node, time_quiet_pack, "1.2 or less");
  return 0;
}
