#include "tovask/moves/recovery.h"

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

void finish_pack_step(BbsFiles& bbs, const PackStep& step) {
  FileSystem& files = bbs.files();
  for (DatabaseKind kind : {DatabaseKind::hdr, DatabaseKind::idx}) {
    const std::string work = pack_work_file_name(bbs.db.file_base_path, kind, step.area);
    if (!name_exists(files, work)) continue;
    if (step.stage == PackStage::publishing) {
      const std::string name = bbs.db.name_of(kind, step.area);
      check(files.replace(work, name), "replace", name);
    } else {
      check(files.remove(work), "erase", work);
      flush_directory(files, bbs.db.file_base_path + std::string(kind_text(kind)));
    }
  }
}

bool publishes(std::span<const PackStep> steps) {
  return steps.front().stage == PackStage::publishing;
}

std::string pack_line(std::span<const PackStep> steps) {
  const bool published = publishes(steps);
  if (steps.size() > 1) {
    const std::string areas = std::to_string(steps.size()) + " Areas";
    if (published) return "A Pack Was Completed: " + areas + " Are Packed";
    return "A Pack Was Undone: The Databases Of " + areas + " Are As They Were";
  }
  if (published) return "A Pack Was Completed: " + area_text(steps.front().area) + " Is Packed";
  return "A Pack Was Undone: The Database Of " + area_text(steps.front().area) + " Is As It Was";
}

struct Decision {
  FoundJournal<MoveJournal> found;
  JournalDecision said;
};

Decision decide(BbsFiles& bbs) {
  Decision decision{read_move_journal(bbs), {}};
  const FoundJournal<MoveJournal>& found = decision.found;
  if (found.found == JournalFound::none) return decision;
  const JournalFit fit = found.found == JournalFound::damaged
                             ? JournalFit::damaged
                             : check_move_journal(bbs, found.journal);
  if (fit != JournalFit::fits) {
    decision.said = {JournalDecision::refuse, fit, journal_refusal_line(MOVE_JOURNAL_NAME, fit), {}};
    return decision;
  }
  const std::span<const FileMove> moves = file_moves_of(found.journal);
  if (moves.empty()) {
    const std::span<const PackStep> steps = pack_steps_of(found.journal);
    decision.said = {publishes(steps) ? JournalDecision::finish : JournalDecision::undo,
                     fit, pack_line(steps), {}};
    for (const PackStep& step : steps) decision.said.packed.push_back(step.area);
  } else {
    const FinishedMoves ends = where_moves_end(bbs.files(), moves);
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
  if (decision.said.action == JournalDecision::refuse) {
    return {JobRecovery::refused, decision.said.line};
  }
  remove_move_journal_work_file(bbs);
  if (decision.said.action == JournalDecision::none) return {};
  const MoveJournal& journal = decision.found.journal;
  const std::span<const FileMove> moves = file_moves_of(journal);
  std::string line = decision.said.line;
  if (moves.empty()) {
    for (const PackStep& step : pack_steps_of(journal)) finish_pack_step(bbs, step);
  } else {
    // Where the files ended, which a step that failed again changes.
    line = finished_moves_line(finish_file_moves(bbs, {moves.begin(), moves.end()}));
  }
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
