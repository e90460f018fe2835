/*
 * Works out what a journal left on disk calls for and carries it out. decide reads the journal,
 * checks that it fits the database and chooses to refuse, finish or undo; decide_on_journal only
 * reports that choice, while finish_interrupted_job acts on it. Pack steps are settled here file
 * by file, and file moves are handed to finish_file_moves. The journal is removed last, so a run
 * that stops midway leaves it for the next start. recover_interrupted_job shows the outcome on the
 * console.
 */
#include "tovask/moves/recovery.h"

#include <algorithm>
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
  // Guards the unsigned subtraction: a file no longer than from gives nothing. With 100 records
  // seen and 103 in the file, the last 3 are read.
  if (records.value > from) {
    bytes.resize(static_cast<size_t>((records.value - from) * record_size));
    check(opened.value.seek(from), "seek", name);
    const DosResult<size_t> got = opened.value.block_read(bytes);
    check(got.code, "read", name);
    // A part of a record at the end is left out, so what is carried over keeps the working file on
    // record boundaries.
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
  // With nothing appended the working file is not even opened.
  if (appended.empty()) return;
  DosResult<DosFile> opened = files.open(work, record_size);
  check(opened.code, "open", work);
  const DosResult<uint64_t> records = opened.value.size_in_records();
  check(records.code, "size", work);
  // Placed by the count of records rather than by bytes, so the carried records start on a record
  // boundary.
  check(opened.value.seek(records.value), "seek", work);
  const DosResult<size_t> written = opened.value.block_write(appended);
  check(written.code, "write", work);
  if (written.value != appended.size()) throw RunTimeError{DOS_DISK_WRITE_ERROR, "write " + work};
  close_checked(opened.value);
}

// The first step's stage speaks for the whole batch, so steps must not be empty.
bool publishes(std::span<const PackStep> steps) {
  return steps.front().stage == PackStage::publishing;
}

// Whether the BBS appended to the area's old files since the pack's last
// look (the journal's sizes); read only.
bool grown_since(BbsFiles& bbs, const PackStep& step) {
  for (DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::idx}) {
    const std::string name = bbs.db.name_of(kind, step.area);
    const uint64_t seen = kind == DatabaseKind::hdr ? step.hdr_records : step.idx_records;
    DosResult<DosFile> old = bbs.files().open(name, record_size_of(kind), FileAccess::read_only);
    // A file that cannot be opened or measured counts as not grown. Only the wording of the
    // operator's line depends on this answer, not what is done to the files.
    if (!old.ok()) continue;
    DosFile file = std::move(old.value);
    const DosResult<uint64_t> records = file.size_in_records();
    close_checked(file);
    if (records.ok() && records.value > seen) return true;
  }
  return false;
}

// Packing: whether the BBS appended to any area's old files since, which
// stays with the database as it was. A batch shares one stage.
bool packs_grown(BbsFiles& bbs, std::span<const PackStep> steps) {
  // When publishing, the old files are not looked at: finish_pack_step carries over what was
  // appended, and the line does not mention it.
  return !publishes(steps) &&
         std::ranges::any_of(steps, [&](const PackStep& step) { return grown_since(bbs, step); });
}

// Settles one area's pack, HDR and IDX each by itself, so a pair of which only one file was
// published can still be completed.
void finish_pack_step(BbsFiles& bbs, const PackStep& step) {
  FileSystem& files = bbs.files();
  for (DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::idx}) {
    const std::string name = bbs.db.name_of(kind, step.area);
    const uint64_t seen = kind == DatabaseKind::hdr ? step.hdr_records : step.idx_records;
    const std::string work = pack_work_file_name(bbs.db.file_base_path, kind, step.area);
    // No working file means this one was already published or erased, or was never created; either
    // way nothing is left to do for it.
    if (!name_exists(files, work)) continue;
    if (step.stage == PackStage::publishing) {
      // Has to come before the replace, which puts the working file in place of the old one and so
      // takes away the records to be carried.
      carry_appended_records(files, name, work, seen, record_size_of(kind));
      check(files.replace(work, name), "replace", name);
    } else {
      check(files.remove(work), "erase", work);
      // Done for each erase, ahead of the journal's removal in finish_interrupted_job, so that the
      // journal does not go before the erasures are settled.
      flush_directory(files, bbs.db.file_base_path + std::string(kind_text(kind)));
    }
  }
}

std::string areas_text(size_t count) { return std::to_string(count) + " Areas"; }

// One packing step for area 7 gives "A Pack Was Undone: The Database Of Area 7 Is As It Was";
// three publishing steps give "A Pack Was Completed: 3 Areas Are Packed". There is no full stop,
// as recover_interrupted_job adds it.
std::string pack_line(std::span<const PackStep> steps, bool grown) {
  const std::string appended = grown ? ", With What The BBS Added Since" : "";
  if (steps.size() > 1) {
    if (publishes(steps)) return "A Pack Was Completed: " + areas_text(steps.size()) + " Are Packed";
    return "A Pack Was Undone: The Databases Of " + areas_text(steps.size()) +
           " Are As They Were" + appended;
  }
  const std::string area = area_text(steps.front().area);
  if (publishes(steps)) return "A Pack Was Completed: " + area + " Is Packed";
  return "A Pack Was Undone: The Database Of " + area + " Is As It Was" + appended;
}

// The journal as read, kept beside the verdict on it, so that finish_interrupted_job acts on the
// same reading that was judged.
struct Decision {
  FoundJournal<MoveJournal> found;
  JournalDecision said;
};

Decision decide(BbsFiles& bbs) {
  Decision decision{read_move_journal(bbs), {}};
  const FoundJournal<MoveJournal>& found = decision.found;
  // The decision goes back with its default action, none.
  if (found.found == JournalFound::none) return decision;
  // A damaged journal is not passed on to check_move_journal, as its content cannot be compared
  // with anything.
  const JournalFit fit = found.found == JournalFound::damaged
                             ? JournalFit::damaged
                             : check_move_journal(bbs, found.journal);
  if (fit != JournalFit::fits) {
    decision.said = {JournalDecision::refuse, fit, journal_refusal_line(MOVE_JOURNAL_NAME, fit), {}};
    return decision;
  }
  const std::span<const FileMove> moves = file_moves_of(found.journal);
  // A journal without file moves is taken as a pack, and its steps are read instead.
  if (moves.empty()) {
    const std::span<const PackStep> steps = pack_steps_of(found.journal);
    decision.said = {publishes(steps) ? JournalDecision::finish : JournalDecision::undo,
                     fit, pack_line(steps, packs_grown(bbs, steps)), {}};
    for (const PackStep& step : steps) decision.said.packed.push_back(step.area);
  } else {
    const FinishedMoves ends = where_moves_end(bbs.files(), moves);
    // One moved file is enough to finish: with 1 of 3 moved the action is finish, and only with
    // none moved is it undo. The list of packed areas stays empty for moves.
    decision.said = {ends.moved.empty() ? JournalDecision::undo : JournalDecision::finish,
                     fit, finished_moves_line(ends), {}};
  }
  return decision;
}

}  // namespace

JournalDecision decide_on_journal(BbsFiles& bbs) {
  return decide(bbs).said;
}

JobRecovery finish_interrupted_job(BbsFiles& bbs) {
  const Decision decision = decide(bbs);
  // Refusal returns before the first write, so even the journal's own work file is left alone.
  if (decision.said.action == JournalDecision::refuse) {
    return {JobRecovery::refused, decision.said.line};
  }
  // Removed even when there is no journal, since a run can stop before its work file becomes one.
  remove_move_journal_work_file(bbs);
  if (decision.said.action == JournalDecision::none) return {};
  const MoveJournal& journal = decision.found.journal;
  const std::span<const FileMove> moves = file_moves_of(journal);
  std::string line = decision.said.line;
  // The same test as in decide, so the branch taken here matches the action and line chosen there.
  if (moves.empty()) {
    for (const PackStep& step : pack_steps_of(journal)) finish_pack_step(bbs, step);
  } else {
    // Where the files ended, which a step that failed again changes.
    line = finished_moves_line(finish_file_moves(bbs, {moves.begin(), moves.end()}));
  }
  // Reached only when every step above returned; an error thrown there keeps the journal on disk.
  remove_move_journal(bbs);
  return {JobRecovery::finished, std::move(line)};
}

bool recover_interrupted_job(BbsFiles& bbs, Console& console) {
  const JobRecovery recovery = finish_interrupted_job(bbs);
  // Nothing is drawn and no key is awaited on an ordinary start.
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
