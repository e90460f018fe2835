// The pack: an area's HDR and IDX files written anew into the working files
// FDBn.$$$ without the record pairs marked deleted, then published over the old
// files as a pair. The journal says "packing" while the working files are
// written (a crash then leaves the database as it was and the working files are
// removed) and "publishing" once both are complete and flushed (a crash then is
// finished by publishing what is left). Each file is published by one rename
// over the old one, so the area is never without its HDR or IDX file. A batch
// of areas goes the same way under one journal, each step for all of them, so
// a flush of the two database directories serves every area of the batch.
#include "tovask/moves/pack.h"

#include <algorithm>
#include <span>
#include <vector>

#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"
#include "tovask/moves/move_journal.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

constexpr size_t CHUNK_RECORDS = 512;

struct PackFiles {
  std::string old_name;
  std::string work_name;
  DosFile old_file;
  DosFile work_file;
};

PackFiles open_pack_files(BbsFiles& bbs, DatabaseKind kind, AreaNumber area, uint32_t record_size) {
  PackFiles files;
  files.old_name = bbs.db.name_of(kind, area);
  files.work_name = pack_work_file_name(bbs.db.file_base_path, kind, area);
  DosResult<DosFile> opened = bbs.files().open(files.old_name, record_size);
  check(opened.code, "open", files.old_name);
  files.old_file = std::move(opened.value);
  return files;
}

void create_work_file(BbsFiles& bbs, PackFiles& files, uint32_t record_size) {
  DosResult<DosFile> created = bbs.files().create(files.work_name, record_size);
  check(created.code, "create", files.work_name);
  files.work_file = std::move(created.value);
}

void close_both(PackFiles& files) {
  check(files.old_file.close(), "close", files.old_name);
  check(files.work_file.flush(), "flush", files.work_name);
  check(files.work_file.close(), "close", files.work_name);
}

// Exactly `bytes.size()` bytes from the file's position; fewer is a read past
// the end (a damaged file, or an IDX file shorter than its HDR file).
void read_exactly(DosFile& file, std::span<uint8_t> bytes) {
  const DosResult<size_t> got = file.block_read(bytes);
  check(got.code, "read", file.dos_path());
  if (got.value != bytes.size()) throw RunTimeError{DOS_READ_PAST_END, "read " + file.dos_path()};
}

void write_all(DosFile& file, std::span<const uint8_t> bytes) {
  const DosResult<size_t> written = file.block_write(bytes);
  check(written.code, "write", file.dos_path());
  if (written.value != bytes.size()) {
    throw RunTimeError{DOS_DISK_WRITE_ERROR, "write " + file.dos_path()};
  }
}

// Exactly `bytes.size()` bytes of IDX records from the file's position, of
// which the file holds `available`; with `fill`, the records it lacks are
// empty ones.
void read_idx_records(DosFile& file, std::span<uint8_t> bytes, uint64_t available, bool fill) {
  const uint64_t wanted = bytes.size() / IDX_RECORD_SIZE;
  const uint64_t there = fill ? std::min(wanted, available) : wanted;
  read_exactly(file, bytes.first(static_cast<size_t>(there * IDX_RECORD_SIZE)));
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(there * IDX_RECORD_SIZE), bytes.end(),
            uint8_t{0});
}

// One pass over the pairs, a chunk of records at a time, the kept pairs going
// straight into the working files. The percentage is written after a kept pair
// whenever its text changes. Returns which records were dropped.
Renumbering copy_kept_pairs(PackWatcher& watcher, PackFiles& hdr, PackFiles& idx,
                            const PackStep& step, const PackEdits& edits) {
  const uint64_t total = step.hdr_records;
  std::vector<uint8_t> hdr_in(CHUNK_RECORDS * HDR_RECORD_SIZE),
      idx_in(CHUNK_RECORDS * IDX_RECORD_SIZE);
  std::vector<uint8_t> hdr_out, idx_out;
  HdrRecord record;
  Renumbering renumbering;
  PercentSteps figures;
  for (uint64_t count = 0; count < total;) {
    const size_t n = static_cast<size_t>(std::min<uint64_t>(CHUNK_RECORDS, total - count));
    read_exactly(hdr.old_file, std::span(hdr_in).first(n * HDR_RECORD_SIZE));
    read_idx_records(idx.old_file, std::span(idx_in).first(n * IDX_RECORD_SIZE),
                     step.idx_records > count ? step.idx_records - count : 0, edits.fill_idx);
    hdr_out.clear();
    idx_out.clear();
    for (size_t i = 0; i < n; ++i) {
      ++count;
      const RecordNumber number{static_cast<uint32_t>(count)};
      const uint8_t* hdr_record = hdr_in.data() + i * HDR_RECORD_SIZE;
      std::copy_n(hdr_record, HDR_RECORD_SIZE, record.bytes.begin());
      if (edits.drop_deleted && (record.flags() & FILE_DELETED) != 0) {
        renumbering.drop(number);
        continue;
      }
      hdr_out.insert(hdr_out.end(), record.bytes.begin(), record.bytes.end());
      const uint8_t* idx_record = idx_in.data() + i * IDX_RECORD_SIZE;
      idx_out.insert(idx_out.end(), idx_record, idx_record + IDX_RECORD_SIZE);
      if (figures.new_figure(count, total)) watcher.percent(percent_text(count, total));
    }
    write_all(hdr.work_file, hdr_out);
    write_all(idx.work_file, idx_out);
  }
  // A part of a record behind the last whole one is a damaged file.
  uint8_t extra = 0;
  const DosResult<size_t> got = hdr.old_file.block_read(std::span(&extra, 1));
  check(got.code, "read", hdr.old_name);
  if (got.value != 0) throw RunTimeError{DOS_READ_PAST_END, "read " + hdr.old_name};
  return renumbering;
}

// One area of a pack: its old files open and measured, its working files
// still to come.
struct AreaPackFiles {
  PackFiles hdr;
  PackFiles idx;
  PackStep step;
};

AreaPackFiles open_area(BbsFiles& bbs, AreaNumber area) {
  // Both old files open (for writing: they are replaced, which a read-only
  // file refuses) and a size the format holds, before anything is written:
  // a stop here leaves nothing to finish or undo.
  AreaPackFiles files{open_pack_files(bbs, DatabaseKind::hdr, area, HDR_RECORD_SIZE),
                      open_pack_files(bbs, DatabaseKind::idx, area, IDX_RECORD_SIZE),
                      {}};
  const DosResult<uint64_t> total = files.hdr.old_file.size_in_records();
  check(total.code, "size", files.hdr.old_name);
  if (total.value > MAX_HDR_RECORDS) {
    throw RunTimeError{DOS_READ_PAST_END, "read " + files.hdr.old_name};
  }
  const DosResult<uint64_t> idx_total = files.idx.old_file.size_in_records();
  check(idx_total.code, "size", files.idx.old_name);
  files.step = {PackStage::packing, area, total.value, idx_total.value};
  return files;
}

void write_pack_journal(BbsFiles& bbs, const std::vector<AreaPackFiles>& areas) {
  std::vector<PackStep> steps;
  for (const AreaPackFiles& area : areas) steps.push_back(area.step);
  if (steps.size() == 1) {
    write_move_journal(bbs, steps.front());
  } else {
    write_move_journal(bbs, PackBatch{std::move(steps)});
  }
}

// The working files of every area, each flushed; then the entries of the
// two directories that hold them, once for all: after a power cut, recovery
// publishes what it finds.
void write_work_files(BbsFiles& bbs, std::vector<AreaPackFiles>& areas, PackWatcher& watcher,
                      const PackEdits& edits, std::vector<Renumbering>& renumberings) {
  for (AreaPackFiles& area : areas) {
    create_work_file(bbs, area.hdr, HDR_RECORD_SIZE);
    create_work_file(bbs, area.idx, IDX_RECORD_SIZE);
    watcher.started(area.step.area);
    renumberings.push_back(copy_kept_pairs(watcher, area.hdr, area.idx, area.step, edits));
    close_both(area.hdr);
    close_both(area.idx);
    area.step.stage = PackStage::publishing;
    area.step.kept_records = area.step.hdr_records - renumberings.back().dropped_count();
  }
  flush_directory(bbs.files(), areas.front().hdr.work_name);
  flush_directory(bbs.files(), areas.front().idx.work_name);
}

std::vector<Renumbering> pack_under_one_journal(BbsFiles& bbs, std::span<const AreaNumber> numbers,
                                                PackWatcher& watcher, const PackEdits& edits) {
  std::vector<AreaPackFiles> areas;
  for (AreaNumber area : numbers) areas.push_back(open_area(bbs, area));
  write_pack_journal(bbs, areas);
  std::vector<Renumbering> renumberings;
  write_work_files(bbs, areas, watcher, edits, renumberings);
  write_pack_journal(bbs, areas);
  for (AreaPackFiles& area : areas) {
    for (const PackFiles* files : {&area.hdr, &area.idx}) {
      check(bbs.files().replace_unflushed(files->work_name, files->old_name), "replace",
            files->old_name);
    }
  }
  flush_directory(bbs.files(), areas.front().hdr.old_name);
  flush_directory(bbs.files(), areas.front().idx.old_name);
  remove_move_journal(bbs);
  return renumberings;
}

}  // namespace

Renumbering pack_database(BbsFiles& bbs, AreaNumber area, PackWatcher& watcher,
                          const PackEdits& edits) {
  return std::move(pack_under_one_journal(bbs, std::span(&area, 1), watcher, edits).front());
}

std::vector<Renumbering> pack_databases(BbsFiles& bbs, std::span<const AreaNumber> areas,
                                        PackWatcher& watcher) {
  return pack_under_one_journal(bbs, areas, watcher, {});
}

}  // namespace qx::tovask
