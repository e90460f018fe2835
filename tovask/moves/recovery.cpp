#include "tovask/moves/recovery.h"

#include <vector>

#include "platform/console/colours.h"
#include "platform/console/key_press.h"
#include "platform/files/checked_steps.h"
#include "platform/files/file_search.h"
#include "platform/files/run_time_error.h"
#include "tovask/moves/finish_moves.h"
#include "tovask/moves/journal_checks.h"
#include "tovask/moves/move_journal.h"

namespace qx::tovask {
namespace {

std::string area_text(AreaNumber area) {
  return "Area " + std::to_string(value_of(area));
}

uint32_t record_size_of(DatabaseKind kind) {
  return kind == DatabaseKind::hdr ? HDR_RECORD_SIZE : IDX_RECORD_SIZE;
}

// The whole records of the file behind the first `from`; none when it cannot
// be read (the pack's own check found it).
std::vector<uint8_t> records_behind(FileSystem& files, const std::string& name, uint64_t from,
                                    uint32_t record_size) {
  DosResult<DosFile> opened = files.open(name, record_size, FileAccess::read_only);
  check(opened.code, "open", name);
  const DosResult<uint64_t> records = opened.value.size_in_records();
  check(records.code, "size", name);
  std::vector<uint8_t> bytes;
  if (records.value > from) {
    bytes.resize(static_cast<size_t>((records.value - from) * record_size));
    check(opened.value.seek(from), "seek", name);
    const DosResult<size_t> got = opened.value.block_read(bytes);
    check(got.code, "read", name);
    bytes.resize(got.value / record_size * record_size);
  }
  close_checked(opened.value);
  return bytes;
}

// What the BBS appended to the old file after the pack's last look (the
// journal's sizes), which a crash kept the pack from carrying over, goes
// behind the working file's records before it is published.
void carry_appended_records(FileSystem& files, const std::string& name, const std::string& work,
                            uint64_t seen, uint32_t record_size) {
  const std::vector<uint8_t> appended = records_behind(files, name, seen, record_size);
  if (appended.empty()) return;
  DosResult<DosFile> opened = files.open(work, record_size);
  check(opened.code, "open", work);
  const DosResult<uint64_t> records = opened.value.size_in_records();
  check(records.code, "size", work);
  check(opened.value.seek(records.value), "seek", work);
  const DosResult<size_t> written = opened.value.block_write(appended);
  check(written.code, "write", work);
  if (written.value != appended.size()) throw RunTimeError{DOS_DISK_WRITE_ERROR, "write " + work};
  close_checked(opened.value);
}

struct StepFinished {
  bool published = false;
  bool grown = false;  // packing: the BBS appended to the old files since
};

StepFinished finish_pack_step(BbsFiles& bbs, const PackStep& step) {
  FileSystem& files = bbs.files();
  StepFinished finished{step.stage == PackStage::publishing, false};
  for (DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::idx}) {
    const std::string name = bbs.db.name_of(kind, step.area);
    const uint64_t seen = kind == DatabaseKind::hdr ? step.hdr_records : step.idx_records;
    const std::string work = pack_work_file_name(bbs.db.file_base_path, kind, step.area);
    if (!finished.published) {
      DosResult<DosFile> old = files.open(name, record_size_of(kind), FileAccess::read_only);
      if (old.ok()) {
        DosFile file = std::move(old.value);
        const DosResult<uint64_t> records = file.size_in_records();
        finished.grown = finished.grown || (records.ok() && records.value > seen);
        close_checked(file);
      }
    }
    if (!name_exists(files, work)) continue;
    if (finished.published) {
      carry_appended_records(files, name, work, seen, record_size_of(kind));
      check(files.replace(work, name), "replace", name);
    } else {
      check(files.remove(work), "erase", work);
      flush_directory(files, bbs.db.file_base_path + std::string(kind_text(kind)));
    }
  }
  return finished;
}

std::string areas_text(size_t count) { return std::to_string(count) + " Areas"; }

std::string finish_pack(BbsFiles& bbs, std::span<const PackStep> steps) {
  size_t published = 0;
  bool grown = false;
  for (const PackStep& step : steps) {
    const StepFinished finished = finish_pack_step(bbs, step);
    published += finished.published ? 1 : 0;
    grown = grown || finished.grown;
  }
  const size_t undone = steps.size() - published;
  const std::string appended = grown ? ", With What The BBS Added Since" : "";
  if (steps.size() == 1) {
    const std::string area = area_text(steps.front().area);
    if (published == 1) return "A Pack Was Completed: " + area + " Is Packed";
    return "A Pack Was Undone: The Database Of " + area + " Is As It Was" + appended;
  }
  if (undone == 0) return "A Pack Was Completed: " + areas_text(steps.size()) + " Are Packed";
  if (published == 0) {
    return "A Pack Was Undone: The Databases Of " + areas_text(steps.size()) +
           " Are As They Were" + appended;
  }
  return "A Pack Was Finished: " + (published == 1 ? "1 Area Is" : areas_text(published) + " Are") +
         " Packed, " + std::to_string(undone) + (undone == 1 ? " Is As It Was" : " Are As They Were") +
         appended;
}

}  // namespace

JobRecovery finish_interrupted_job(BbsFiles& bbs) {
  const FoundJournal<MoveJournal> found = read_move_journal(bbs);
  if (found.found != JournalFound::none) {
    const JournalFit fit = found.found == JournalFound::damaged
                               ? JournalFit::damaged
                               : check_move_journal(bbs, found.journal);
    if (fit != JournalFit::fits)
      return {JobRecovery::refused, journal_refusal_line(MOVE_JOURNAL_NAME, fit)};
  }
  remove_move_journal_work_file(bbs);
  if (found.found == JournalFound::none) return {};
  const std::span<const FileMove> moves = file_moves_of(found.journal);
  std::string line =
      moves.empty() ? finish_pack(bbs, pack_steps_of(found.journal))
                    : finished_moves_line(finish_file_moves(bbs, {moves.begin(), moves.end()}));
  remove_move_journal(bbs);
  return {JobRecovery::finished, std::move(line)};
}

bool recover_interrupted_job(BbsFiles& bbs, Console& console) {
  const JobRecovery recovery = finish_interrupted_job(bbs);
  if (recovery.outcome == JobRecovery::none) return false;
  console.set_colors(colour::Yellow, colour::Black);
  if (recovery.outcome == JobRecovery::refused) {
    // Nothing was written: the journal stays for the sysop, and the start ends
    // as a run-time stop on it, so no later step can act on a BBS it does not
    // describe.
    console.write(recovery.line);
    console.line_feed();
    stop_on_refused_journal(bbs.system_file(MOVE_JOURNAL_NAME));
  }
  console.write("The Last Run Did Not End Normally. " + recovery.line + ".");
  console.line_feed();
  console.set_colors(colour::White, colour::Black);
  console.write("Hit Any Key");
  (void)read_key_press(console);
  console.set_colors(colour::Black, colour::Black);
  return true;
}

}  // namespace qx::tovask
