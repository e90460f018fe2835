/*
 * Runs one scenario on a fresh fixture under a fault plan and checks that the fault was reported
 * and that the next start repairs what was left. Each round goes through prepare, run, a check of
 * the outcome, and start_again_and_check. The run without a fault must come first, because
 * check_clean_run stores the messages and tree that faulted runs are measured against.
 */
#include "tovask/tests/move_sweep.h"

#include <gtest/gtest.h>

#include "platform/files/run_time_error.h"
#include "tovask/tovask.h"

namespace qx::tovask::testing {
namespace {

// A halt ends the job before its end whatever exit code it carries.
constexpr int HALTED = 2;

bool is_failure_message(const std::string& line) {
  for (const char* words : {"Unable To Open", "Error", "WARNING!", "Exists... Skipping"}) {
    if (line.find(words) != std::string::npos) return true;
  }
  return false;
}

// Takes whatever the job left unread in the script, so the start that follows
// reads its own keys.
void drain_script(ScriptedConsole& console) {
  while (console.items_left() > 0) {
    if (console.key_pressed()) {
      (void)console.read_key();
    } else {
      (void)console.read_mouse();
    }
  }
}

}  // namespace

void MoveSweep::prepare() {
  // The old fixture is destroyed before the new one is built; the assignment alone would have both
  // in existence for a while.
  bbs_.reset();
  bbs_ = std::make_unique<MoveBbs>();
  if (scenario_.prepare) scenario_.prepare(*bbs_);
  before_ = take_before(*bbs_);
  bbs_files_ = bbs_files_of(*bbs_);
}

void MoveSweep::check_before_restart(const std::string& point) {
  expect_bbs_files_there(bbs_files_, point);
}

int MoveSweep::run(const FaultPlan& plan) {
  bbs_->restart(plan);
  // Lines shown before this point are not the job's, and outcome() skips them.
  first_line_ = bbs_->console.lines.size();
  stopped_ = false;
  try {
    scenario_.run(*bbs_);
  } catch (const RunTimeError& error) {
    stopped_ = true;
    return error.code;
  } catch (const Halt&) {
    stopped_ = true;
    return HALTED;
  }
  return 0;
}

MoveSweep::Outcome MoveSweep::outcome() const {
  Outcome outcome{stopped_, {}, tree_snapshot(*bbs_)};
  const std::vector<std::string>& lines = bbs_->console.lines;
  for (size_t i = first_line_; i < lines.size(); ++i) {
    if (is_failure_message(lines[i])) outcome.messages.push_back(lines[i]);
  }
  return outcome;
}

void MoveSweep::check_clean_run() {
  clean_ = outcome();
  ASSERT_FALSE(clean_.stopped) << scenario_.name << " without a fault";
}

void MoveSweep::check_faulted_run(const qx::testing::SweptFault& /*fault*/, int /*exit_code*/,
                                  const std::string& point) {
  const Outcome failed = outcome();
  // Silence is accepted if the tree equals that of the clean run. Messages are compared with the
  // clean run's, since same_drive_move reports an existing target even without a fault.
  EXPECT_TRUE(failed.stopped || failed.messages != clean_.messages || failed.tree == clean_.tree)
      << scenario_.name << ": " << point << " went unreported";
}

void MoveSweep::start_again_and_check(const std::string& point) {
  drain_script(bbs_->console);
  bbs_->restart();
  // Looked up before the start, which removes the journal. A journal brings up a notice that takes
  // one key more, and that notice must be on the screen when the first key is read.
  const bool journal_left = bbs_->exists("C:\\QX\\Files.MVJ");
  if (journal_left) bbs_->console.add({'x'});
  bbs_->console.add({Key::Esc});
  const size_t first = bbs_->console.items_taken();
  ASSERT_EQ(run_tovask(bbs_->console, *bbs_->process), 0) << point;
  if (journal_left) {
    EXPECT_TRUE(bbs_->console.screen_at_key(first).find("The Last Run Did Not End Normally"))
        << point;
  }
  check(point);
}

void MoveSweep::check(const std::string& point) {
  check_nothing_lost(*bbs_, scenario_, before_, point);
}

}  // namespace qx::tovask::testing
