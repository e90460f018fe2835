// Three figures of tovask's moves, each the median of a few runs taken in turns
// with a plain baseline on a fresh tree, and their ratio:
//
//   1. 1000 tagged files moved to another area on the same drive (renames, the
//      database step, the pack), against a plain loop of the same renames and
//      the same record reads and appends with the same flushes, and a pack of
//      the same records, with no journal, no checks and no screen.
//   2. One 200 MB file moved to another file system (the tmpfs of F:), against
//      cp of the same file followed by sync of it.
//      The block copy alone is measured against the same baseline too.
//   3. A pack of an area of 65535 records, half of them deleted, against cp of
//      its HDR and IDX files followed by sync of them.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <span>
#include <vector>

#include "bench/support/require.h"
#include "bench/support/row.h"
#include "bench/support/timing.h"
#include "common/bbs_file_names.h"
#include "common/record_file.h"
#include "platform/files/run_time_error.h"
#include "tovask/move_files.h"
#include "tovask/moves/copy_file.h"
#include "tovask/pack_screen.h"
#include "tovask/tests/move_fixture.h"

namespace {

using qx::bench::median;
using qx::bench::milliseconds_of;
using qx::bench::require;

using namespace qx;
using namespace qx::tovask;
using namespace qx::tovask::testing;

constexpr int RUNS = 3;
constexpr int MOVED_FILES = 1000;
constexpr size_t BIG_FILE_BYTES = 200u * 1024 * 1024;
constexpr int PACKED_RECORDS = 65535;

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

void flush_file(FileSystem& files, const std::string& path) {
  auto opened = files.open(path, 1);
  check(opened.code, "open " + path);
  check(opened.value.flush(), "flush " + path);
  check(opened.value.close(), "close " + path);
}

// The pack without journal or screen: kept pairs into the working files, both
// flushed and published.
void plain_pack(FileSystem& files, const std::string& base, int area) {
  std::vector<std::string> names, works;
  std::vector<DosFile> olds, news;
  const uint32_t sizes[] = {HDR_RECORD_SIZE, IDX_RECORD_SIZE};
  const DatabaseKind kinds[] = {DatabaseKind::hdr, DatabaseKind::idx};
  for (int k = 0; k < 2; ++k) {
    names.push_back(database_file_name(base, kinds[k], AreaNumber{area}));
    works.push_back(pack_work_file_name(base, kinds[k], AreaNumber{area}));
    auto opened = files.open(names[k], sizes[k]);
    check(opened.code, "open");
    olds.push_back(std::move(opened.value));
    auto created = files.create(works[k], sizes[k]);
    check(created.code, "create");
    news.push_back(std::move(created.value));
  }
  HdrRecord hdr;
  IdxRecord idx;
  while (read_next_record(olds[0], hdr.bytes)) {
    check(olds[1].read_record(idx.bytes), "read");
    if ((hdr.flags() & FILE_DELETED) != 0) continue;
    check(news[0].write_record(hdr.bytes), "write");
    check(news[1].write_record(idx.bytes), "write");
  }
  for (int k = 0; k < 2; ++k) {
    check(olds[k].close(), "close");
    check(news[k].close(), "close");
    check(files.replace(works[k], names[k]), "replace");
  }
}

void plain_move(MoveBbs& bbs) {
  FileSystem& files = *bbs.files;
  FileDatabase& db = bbs.state->bbs.db;
  const std::string base = BbsFixture::FILE_BASE_PATH;
  for (int r = 1; r <= MOVED_FILES; ++r) {
    const std::string name = std::string("F").append(std::to_string(r)).append(".ZIP");
    check(files.rename(std::string("C:\\FILES\\UP\\").append(name),
                       std::string("C:\\FILES\\DL\\").append(name)),
          "rename");
    check(files.sync_directory("C:\\FILES\\DL\\"), "flush");
    check(files.sync_directory("C:\\FILES\\UP\\"), "flush");
    require(mark_record_deleted(db, AreaNumber{UPLOADS}, static_cast<RecordNumber>(r)).done(), "mark");
    require(read_description(db, AreaNumber{UPLOADS}, db.working_hdr.description_offset()).done(), "read");
    require(take_idx_record(db, AreaNumber{UPLOADS}, static_cast<RecordNumber>(r)).done(), "take");
    require(append_description(db, AreaNumber{DOWNLOADS}).done(), "append");
    require(write_hdr_record(db, AreaNumber{DOWNLOADS}, RecordNumber::none).done(), "hdr");
    require(write_idx_record(db, AreaNumber{DOWNLOADS}, RecordNumber::none).done(), "idx");
    for (DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::idx}) {
      flush_file(files, database_file_name(base, kind, AreaNumber{UPLOADS}));
    }
    for (DatabaseKind kind : {DatabaseKind::txt, DatabaseKind::hdr, DatabaseKind::idx}) {
      flush_file(files, database_file_name(base, kind, AreaNumber{DOWNLOADS}));
    }
  }
  plain_pack(files, base, UPLOADS);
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

double time_cp_sync() {
  MoveBbs bbs;
  write_big(bbs);
  const std::string from = bbs.host("C:\\FILES\\UP\\FILE3.ZIP");
  const std::string to = (bbs.memory_drive / "AREA" / "FILE3.ZIP").string();
  return milliseconds_of([&] {
    require(std::system(("cp '" + from + "' '" + to + "' && sync '" + to + "'").c_str()) == 0,
            "cp and sync");
  });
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
  report("moving one 200 MB file to another file system", "tovask block copy and database step",
         "cp and sync", time_big_move, time_cp_sync, "1.11 or less: 90% of cp's throughput");
  report("copying one 200 MB file to another file system", "tovask block copy alone", "cp and sync",
         time_big_copy, time_cp_sync, "1.11 or less");
  report("packing 65535 records, half of them deleted", "tovask pack", "cp of HDR and IDX and sync",
         time_pack, time_cp_database, "2 or less");
  return 0;
}
