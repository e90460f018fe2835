// The pack: an area's HDR and IDX files written anew into the working files
// FDBn.$$$ without the record pairs marked deleted, then published over the old
// files as a pair. The journal says "packing" while the working files are
// written (a crash then leaves the database as it was and the working files are
// removed) and "publishing" once both are complete and flushed (a crash then is
// finished by publishing what is left). Each file is published by one rename
// over the old one, the IDX file's right after the HDR file's, so the area is
// never without its HDR or IDX file.
//
// The BBS stays online and writes the same files without a lock (uploads
// append, downloads rewrite a record's count). So the pack reads the old files
// whole into memory, writes the working files from that, and looks again
// before it publishes: when the files changed it reads them again and brings
// the working files up to date with what differs, until a look finds them
// quiet. A BBS that does not let up for a few rounds has the area left as it
// was ("try again later"). Once published, the old files (still open) are
// read once more for what arrived after the last look (pack_late_writes.h).
// A BBS in an emulator that maps DOS record locks onto host locks waits
// meanwhile: the old files are locked whole from the first read to the end,
// the working files from their creation.
//
// A batch of areas goes one area after the other under one journal that keeps
// naming the areas already published, so the directories are flushed once,
// after the last area's renames.
#include "tovask/moves/pack.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"
#include "tovask/moves/move_journal.h"
#include "tovask/moves/pack_late_writes.h"
#include "tovask/moves/pack_snapshot.h"
#include "tovask/moves/pack_working.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

// Long enough for a DOS program's record write, short enough that a sysop
// waits for no BBS that holds a file.
constexpr auto LOCK_WAIT = std::chrono::milliseconds(250);
// Looks again before a BBS that keeps writing has the area left as it was.
constexpr int LOOK_ROUNDS = 6;

// The steps the journal names, written as one version.
class PackJournal {
 public:
  explicit PackJournal(BbsFiles& bbs) : bbs_(bbs) {}
  PackStep& add(PackStep step) {
    steps_.push_back(step);
    return steps_.back();
  }
  void write() {
    if (steps_.size() == 1) {
      write_move_journal(bbs_, steps_.front());
    } else {
      write_move_journal(bbs_, PackBatch{steps_});
    }
  }
  bool written() const { return !steps_.empty(); }

 private:
  BbsFiles& bbs_;
  std::vector<PackStep> steps_;
};

// One area's old files, open and locked, as last read.
struct OldFiles {
  std::string hdr_name;
  std::string idx_name;
  DosFile hdr;
  DosFile idx;
  AreaSnapshot seen;
  AreaSnapshot spare;  // the room of the read before, for the next one
};

DosFile open_old(BbsFiles& bbs, const std::string& name, uint32_t record_size) {
  // For writing: it is replaced, which a read-only file refuses.
  DosResult<DosFile> opened = bbs.files().open(name, record_size);
  check(opened.code, "open", name);
  return std::move(opened.value);
}

// False when the BBS holds a lock on either file past the wait.
bool lock_whole(DosFile& file) {
  const DosCode locked = file.lock_range(0, 0, LOCK_WAIT);
  if (locked == DOS_LOCK_VIOLATION) return false;
  check(locked, "lock", file.dos_path());
  return true;
}

void check_format_size(const OldFiles& old) {
  if (old.seen.hdr.bytes.size() / HDR_RECORD_SIZE > MAX_HDR_RECORDS) {
    throw RunTimeError{DOS_READ_PAST_END, "read " + old.hdr_name};
  }
}

// Whether the file under the name is still the one the pack holds open: a
// BBS editor that wrote it anew and renamed it in leaves nothing to catch up
// from.
bool still_under_its_name(BbsFiles& bbs, const std::string& name, const SeenFile& seen) {
  const DosResult<FileLook> now = bbs.files().look(name);
  if (now.code == DOS_FILE_NOT_FOUND) return false;
  check(now.code, "read", name);
  return now.value.same_file(seen.look);
}

// The files were as read, but written to within a tick of the clock that
// stamps them: once the tick is over, the next read and look can tell.
void wait_until_settled(const AreaSnapshot& seen) {
  const auto nanoseconds = [](const timespec& time) {
    return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
  };
  const auto settles = std::max(nanoseconds(seen.hdr.look.settles_at()),
                                nanoseconds(seen.idx.look.settles_at()));
  const auto now = nanoseconds(file_clock_now());
  if (settles > now) std::this_thread::sleep_for(settles - now);
}

// Looks again until the old files are quiet, bringing the working files up to
// date each time they were not. Quiet is two reads in a row that find the same
// bytes, the second begun a tick of the clock that stamps file times after the
// last write the first one saw: a BBS that writes on end never is, and what a
// quiet one writes between the last read and the renames (which the pack
// carries over afterwards) stays little. The reads are made whatever the
// times say, so a run makes the same file operations as the next. False when
// the files were never quiet.
bool catch_up_until_quiet(BbsFiles& bbs, OldFiles& old, WorkingPair& work,
                          const PackEdits& edits) {
  bool waited = false;
  for (int round = 0; round < LOOK_ROUNDS; ++round) {
    if (!still_under_its_name(bbs, old.hdr_name, old.seen.hdr) ||
        !still_under_its_name(bbs, old.idx_name, old.seen.idx)) {
      return false;
    }
    AreaSnapshot& fresh = old.spare;
    read_seen_file(old.hdr, fresh.hdr);
    read_seen_file(old.idx, fresh.idx);
    const bool same = fresh.hdr.bytes == old.seen.hdr.bytes && fresh.idx.bytes == old.seen.idx.bytes;
    if (!same) work.bring_up_to_date(PackView(old.seen, edits), PackView(fresh, edits), nullptr);
    std::swap(old.seen, old.spare);
    if (same && waited) return true;
    waited = same;
    if (same) wait_until_settled(old.seen);
  }
  return false;
}

PackResult busy() {
  PackResult result;
  result.busy = true;
  return result;
}

PackResult pack_area(BbsFiles& bbs, AreaNumber area, PackJournal& journal, PackWatcher& watcher,
                     const PackEdits& edits) {
  // Both old files open and a size the format holds before anything is
  // written: a stop here leaves nothing to finish or undo.
  OldFiles old;
  old.hdr_name = bbs.db.name_of(DatabaseKind::hdr, area);
  old.idx_name = bbs.db.name_of(DatabaseKind::idx, area);
  old.hdr = open_old(bbs, old.hdr_name, HDR_RECORD_SIZE);
  old.idx = open_old(bbs, old.idx_name, IDX_RECORD_SIZE);
  if (!lock_whole(old.hdr) || !lock_whole(old.idx)) return busy();
  old.seen = {read_seen_file(old.hdr), read_seen_file(old.idx)};
  check_format_size(old);

  const PackView first(old.seen, edits);
  PackStep& step = journal.add({PackStage::packing, area, first.hdr_records(), first.idx_records()});
  journal.write();
  WorkingPair work(bbs, area);
  work.create();
  watcher.started(area);
  const AreaSnapshot nothing;
  work.bring_up_to_date(PackView(nothing, edits), first, &watcher);
  work.flush();
  if (!catch_up_until_quiet(bbs, old, work, edits)) {
    // The journal may go on naming the area: its working files are gone, so
    // a start finds nothing to do for it.
    work.remove();
    return busy();
  }
  work.flush();
  const PackView last(old.seen, edits);
  // Whole and quiet, an IDX file shorter than its HDR file is damaged.
  if (last.pairs() < last.hdr_records()) throw RunTimeError{DOS_READ_PAST_END, "read " + old.idx_name};

  PackResult result;
  result.renumbering = last.renumbering();
  result.kept = last.pairs() - result.renumbering.dropped_count();
  step = {PackStage::publishing, area, last.hdr_records(), last.idx_records(), result.kept};
  flush_directory(bbs.files(), work.hdr_name());
  flush_directory(bbs.files(), work.idx_name());
  journal.write();
  work.publish(old.hdr_name, old.idx_name);
  const LateWrites late = carry_late_writes(last, edits, old.hdr, old.idx, old.spare, work);
  result.late_carried = late.carried;
  result.late_not_carried = late.not_carried;
  work.close();
  close_checked(old.hdr);
  close_checked(old.idx);
  return result;
}

std::vector<PackResult> pack_under_one_journal(BbsFiles& bbs, std::span<const AreaNumber> areas,
                                               PackWatcher& watcher, const PackEdits& edits) {
  PackJournal journal(bbs);
  std::vector<PackResult> results;
  for (const AreaNumber area : areas) results.push_back(pack_area(bbs, area, journal, watcher, edits));
  if (journal.written()) {
    const std::string first = bbs.db.name_of(DatabaseKind::hdr, areas.front());
    flush_directory(bbs.files(), first);
    flush_directory(bbs.files(), bbs.db.name_of(DatabaseKind::idx, areas.front()));
    remove_move_journal(bbs);
  }
  return results;
}

}  // namespace

std::string busy_area_text(AreaNumber area) {
  return "the BBS is writing to area " + std::to_string(value_of(area)) +
         ": not packed, try again later";
}

std::string late_writes_text(const PackResult& result) {
  if (result.late_not_carried == 0) return {};
  return counted(result.late_not_carried, "late change") + " of the BBS could not be carried over";
}

PackResult pack_database(BbsFiles& bbs, AreaNumber area, PackWatcher& watcher,
                         const PackEdits& edits) {
  return std::move(pack_under_one_journal(bbs, std::span(&area, 1), watcher, edits).front());
}

std::vector<PackResult> pack_databases(BbsFiles& bbs, std::span<const AreaNumber> areas,
                                       PackWatcher& watcher) {
  return pack_under_one_journal(bbs, areas, watcher, {});
}

}  // namespace qx::tovask
