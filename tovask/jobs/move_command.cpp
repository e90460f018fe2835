/*
 * Moves the files of one area that match the given names to another area, then packs the area they
 * left. The run checks both areas, takes the lock unless it is a dry run, collects the matching
 * records, and handles them one by one. A dry run asks MovePlan for each file's fate where a real
 * run calls MoveRun, and both word the answer through move_line. MoveTally carries the counts and
 * the stop between these steps, and decides whether the pack follows and, with the unmatched
 * names, what exit code comes out.
 */
#include "tovask/jobs/move_command.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "platform/console/cp437.h"
#include "platform/files/dos_error_text.h"
#include "platform/files/dos_name.h"
#include "platform/files/run_time_error.h"
#include "tovask/jobs/area_pack.h"
#include "tovask/jobs/hdr_scan.h"
#include "tovask/moves/database_update.h"
#include "tovask/moves/move_plan.h"
#include "tovask/moves/move_run.h"
#include "tovask/moves/recovery.h"
#include "tovask/tables/file_table.h"
#include "tovask/tables/name_match.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

// What the sysop reads for each file while it goes ("312 of 900 files
// DOOM.ZIP", and the share of a copy), and what the line needs afterwards.
class ScriptMoveWatcher : public MoveWatcher {
 public:
  // The place counts from 1, and a watcher serves a single file, so neither a taken name nor a
  // failure carries over to the next one.
  ScriptMoveWatcher(ProgressLine& progress, uint64_t place) : progress_(progress), place_(place) {}

  void name_taken(const std::string& /*target*/) override { name_taken_ = true; }
  void placing(const FileEntry& file, uint64_t /*size*/) override {
    label_ = place_among(place_, progress_) + " files  " + cp437_to_utf8(file.file_name);
    progress_.show(label_);
  }
  void copied(uint64_t done, uint64_t size) override {
    // The label was set by placing, so that call has to come before the first share of a copy is
    // shown.
    progress_.show(label_ + "  " + percent_text(done, size) + "%");
  }
  // Only the latest failure is kept. It outlives an exception from the move, so the catch blocks
  // can still read it.
  void record_failure(const RecordResult& failure) override { failure_ = failure; }

  bool took_name() const { return name_taken_; }
  const std::optional<RecordResult>& failure() const { return failure_; }

 private:
  ProgressLine& progress_;
  uint64_t place_;
  std::string label_;
  bool name_taken_ = false;
  std::optional<RecordResult> failure_;
};

std::string failure_text(const RecordResult& failure) {
  switch (failure.outcome) {
    case RecordOutcome::busy:
      return "the BBS is writing to " + failure.path + ", try again later";
    case RecordOutcome::full:
      return failure.path + " is full: its descriptions must start below 4 GB";
    // Every outcome but busy and full ends up here and is told by its DOS code.
    default:
      return "error " + std::to_string(failure.code) + " opening " + failure.path;
  }
}

// What a file's line says beside its outcome.
struct FileLineFacts {
  bool forecast = false;  // a dry run: "would be moved"
  bool name_taken = false;
  std::optional<RecordResult> failure;
  DosCode code = DOS_OK;
};

std::string move_line(const MoveJob& job, MoveOutcome outcome, const FileLineFacts& facts) {
  const std::string moved = facts.forecast ? "would be moved" : "moved";
  const std::string skipped = facts.forecast ? "would be skipped: " : "skipped: ";
  std::string taken = "the name is taken in area " + std::to_string(value_of(job.target.area));
  // A failure on a TXT file says nothing about the mark, so only one on another database file
  // changes this text to say that the record could not be marked N.
  if (facts.failure && facts.failure->kind != DatabaseKind::txt) {
    taken += "; its record could not be marked N: " + failure_text(*facts.failure);
  } else {
    taken += facts.forecast ? "; its record would be marked N" : "; its record is marked N";
  }
  const std::string drive = std::string("drive ") + job.target.drive_letter + ":";
  switch (outcome) {
    case MoveOutcome::renamed:
      return moved + " (renamed)";
    case MoveOutcome::copied:
      return moved + " (copied)";
    case MoveOutcome::unable_to_open:
      // Only this code means that the file is absent. Any other means it could not be opened for
      // writing, and the DOS error's text gives the cause.
      if (facts.code == DOS_FILE_NOT_FOUND) return skipped + "not found in " + job.source.directory;
      return skipped + "cannot be opened for writing: " + dos_error_text(facts.code);
    case MoveOutcome::drive_missing:
      // Two facts can hold for one file: the drive is missing and the name is taken as well. Both
      // are told, since the second also concerns the record's mark N.
      return skipped + drive + " is missing" + (facts.name_taken ? "; " + taken : "");
    case MoveOutcome::no_room:
      return skipped + "no room on " + drive + (facts.name_taken ? "; " + taken : "");
    case MoveOutcome::name_taken:
      return skipped + taken;
    case MoveOutcome::target_full:
      return skipped + "the HDR file of area " + std::to_string(value_of(job.target.area)) +
             " holds " + std::to_string(MAX_HDR_RECORDS) + " records, as many as it can";
    case MoveOutcome::copy_refused:
      return skipped + "the copy could not be created in " + job.target.directory + " (error " +
             std::to_string(facts.code) + ")";
    case MoveOutcome::disk_full:
      return skipped + drive + " became full";
    case MoveOutcome::copy_failed:
      return skipped + "error " + std::to_string(facts.code) + " while copying";
    case MoveOutcome::database_failed:
      return skipped + (facts.failure ? failure_text(*facts.failure) : "a database file failed") +
             "; the file stays in area " + std::to_string(value_of(job.source.area));
  }
  return {};
}

// The records of FROM to move, in record order, and the names that match
// none of them.
struct MatchedFiles {
  std::vector<FileEntry> files;
  // Kept in the sysop's own spelling, not in the upper case used for matching, so that the message
  // shows what was typed.
  std::vector<std::string> unmatched;  // as the sysop gave them
};

std::optional<MatchedFiles> matching_files(JobContext& job, const ScriptedCommand& command) {
  std::vector<std::string> patterns;
  for (const std::string& name : command.names) patterns.push_back(dos_upper(name));
  // Runs parallel to patterns and command.names: index i means the same name in all three.
  std::vector<bool> matched(patterns.size(), false);
  MatchedFiles found;
  const HdrScan scan = scan_hdr_records(job.bbs, command.from, [&](const HdrRecord& record, RecordNumber number) {
    // A deleted record is left out before the matching, so a name that fits only deleted records
    // is reported as unmatched.
    if ((record.flags() & FILE_DELETED) != 0) return;
    FileEntry file = file_entry_of(record, number);
    bool wanted = false;
    for (size_t i = 0; i < patterns.size(); ++i) {
      // No break after a match, because every pattern has to be tried. With *.ZIP and DOOM.ZIP
      // given, the record DOOM.ZIP is added once but marks both as matched.
      if (name_matches(patterns[i], file.file_name)) wanted = matched[i] = true;
    }
    if (wanted) found.files.push_back(std::move(file));
  });
  // Records passed before the failure are dropped with the rest, so a half-read area moves
  // nothing.
  if (!scan.ok()) {
    job.streams.problem("tovask /MOVE: area " + std::to_string(value_of(command.from)) +
                        " cannot be read: error " + std::to_string(scan.code) + " at " + scan.where);
    return std::nullopt;
  }
  for (size_t i = 0; i < patterns.size(); ++i) {
    if (!matched[i]) found.unmatched.push_back(command.names[i]);
  }
  return found;
}

struct MoveTally {
  int moved = 0;
  int skipped = 0;
  bool stopped = false;  // a stop in the middle: the files after it were not tried

  // The conditional picks the counter itself, not its value, so the += changes the member.
  void count(bool moved_it) { (moved_it ? moved : skipped) += 1; }
};

// A TXT file that cannot be opened ends the move, as it ends the screens'.
std::string stop_line(const std::optional<RecordResult>& failure) {
  // The fallback word serves a stop for which no database failure was recorded.
  return "skipped: " + (failure ? failure_text(*failure) : std::string("stopped")) +
         "; the move stops here";
}

// What the run would say of the file, told by the plan alone.
std::string forecast_one_file(const MoveJob& move, MovePlan& plan, const FileEntry& file,
                              MoveTally& tally) {
  const FilePlan fate = plan.forecast(file);
  tally.count(fate.goes());
  FileLineFacts facts;
  facts.forecast = true;
  facts.name_taken = fate.name_taken;
  facts.code = fate.code;
  if (fate.outcome == MoveOutcome::database_failed) {
    facts.failure = fate.database;
    // Some database failures concern one file only and let the loop go on. This test picks those
    // that would end a real run, so the forecast stops at the same kind of failure.
    if (ends_the_run(fate.database)) {
      tally.stopped = true;
      return stop_line(facts.failure);
    }
  }
  return move_line(move, fate.outcome, facts);
}

std::string try_one_file(JobContext& job, const MoveJob& move, MoveRun& run,
                         const FileEntry& file, ProgressLine& progress, MoveTally& tally) {
  // Files already dealt with plus one: after 2 moved and 1 skipped, this is file 4.
  ScriptMoveWatcher watcher(progress, tally.moved + tally.skipped + 1);
  FileLineFacts facts;
  try {
    const FileMoveReport report = run.move(file, watcher);
    tally.count(report.moved());
    facts.name_taken = watcher.took_name();
    facts.failure = watcher.failure();
    facts.code = report.code;
    return move_line(move, report.outcome, facts);
  } catch (const Halt&) {
    // A TXT file that cannot be opened ends the screens' move too.
    tally.count(false);
    // The stop also counts the file as skipped, so the exit code cannot come out as all done.
    tally.stopped = true;
    return stop_line(watcher.failure());
  } catch (const RunTimeError& stop) {
    // What the file's journal holds is finished or undone at once, as the
    // next start would.
    const JobRecovery recovery = finish_interrupted_job(job.bbs);
    // Counted only after the recovery. The file counts as skipped even if finishing the journal
    // completed its move; the recovery's line, added below, tells what became of it.
    tally.count(false);
    tally.stopped = true;
    std::string line = "stopped: " + run_time_error_line(stop);
    if (recovery.outcome != JobRecovery::none) line += "; " + recovery.line;
    return line + "; the move stops here";
  }
}

MoveTally move_files(JobContext& job, const MoveJob& move, const std::vector<FileEntry>& files,
                     bool dry_run) {
  MoveTally tally;
  ProgressLine progress(job.streams);
  progress.set_total(files.size());
  // A dry run asks the plan that the run asks before each file, and stops there.
  MovePlan plan(job.bbs, move);
  MoveRun run(job.bbs, move, files);
  for (const FileEntry& file : files) {
    // Both helpers return only text, so whether the file went is read from the change in this
    // count.
    const int moved_before = tally.moved;
    std::string line = dry_run ? forecast_one_file(move, plan, file, tally)
                               : try_one_file(job, move, run, file, progress, tally);
    const bool moved = tally.moved > moved_before;
    // The progress line is removed first, or the report would be written into it.
    progress.clear();
    line = cp437_to_utf8(file.file_name + "  " + line);
    if (moved) {
      job.streams.out << line << '\n';
    } else {
      job.streams.problem(line);
    }
    // Returning here leaves out run.end() as well as the files not yet tried.
    if (tally.stopped) return tally;
  }
  // A stop has had its journal finished already.
  run.end();
  return tally;
}

}  // namespace

int run_move_command(JobContext& job, const ScriptedCommand& command) {
  for (AreaNumber area : {command.from, command.to}) {
    if (job.named_area(area) == nullptr) return refuse_unused_area(job, ScriptedSwitch::move, area);
  }
  // The loop above has shown that both areas are in use, so the pointer is not null here.
  if (job.named_area(command.to)->cd_rom) {
    job.streams.problem(area_label(job, command.to) +
                        "refused: files cannot be moved to a CD-ROM; nothing was changed");
    return JOB_PARTLY_DONE;
  }
  if (command.dry_run) {
    mention_waiting_journal(job);
  } else if (const std::optional<int> refused = prepare_to_write(job)) {
    // The records are read only after this step, because finishing an old journal may change the
    // very area they come from.
    return *refused;
  }
  const std::optional<MatchedFiles> matched = matching_files(job, command);
  if (!matched) return JOB_NOT_STARTED;
  // A name that matches nothing is most often a typing error: said, and the
  // job counts as not all done.
  for (const std::string& name : matched->unmatched) {
    job.streams.problem(name + "  matches no file in area " +
                        std::to_string(value_of(command.from)));
  }
  // The same few directories for every file: each is read once, and again
  // only when someone else changes it.
  const auto pictures = job.bbs.files().hold_directory_pictures();
  MoveJob move = read_move_job(job.bbs, command.from, command.to);
  // With this set, a file can be skipped for lack of room and still have its record marked N for a
  // taken name, which is why move_line can report both.
  move.marks_taken_names_without_room = true;
  const MoveTally tally = move_files(job, move, matched->files, command.dry_run);
  bool pack_refused = false;
  // A stopped move leaves the area unpacked, and the closing line with the counts is printed all
  // the same.
  if (!tally.stopped) {
    ProgressLine progress(job.streams);
    PackMode mode;
    mode.dry_run = command.dry_run;
    // A dry run leaves the records of the files it would move in place, so their number is handed
    // over: 3 for three such files, and 0 in a real run.
    mode.also_dropped = command.dry_run ? static_cast<uint64_t>(tally.moved) : 0;
    const AreaPack pack = pack_one_area(job, command.from, mode, progress);
    pack_refused = pack.verdict == PackVerdict::refused;
    const std::string line = area_label(job, command.from) + pack.text;
    if (pack_refused) {
      job.streams.problem(line);
    } else {
      job.streams.out << line << '\n';
    }
  }
  job.streams.out << counted(static_cast<uint64_t>(tally.moved), "file")
                  << (command.dry_run ? " would be moved, " : " moved, ") << tally.skipped
                  << (command.dry_run ? " would be skipped; nothing was changed\n" : " skipped\n");
  // One mistyped name is enough for JOB_PARTLY_DONE, even when every file that did match was
  // moved.
  const bool all_done = tally.skipped == 0 && !pack_refused && matched->unmatched.empty();
  return all_done ? JOB_DONE : JOB_PARTLY_DONE;
}

}  // namespace qx::tovask
