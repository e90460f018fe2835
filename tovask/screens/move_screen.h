// How both screen moves (the tagged files, the run of marked files) show the
// move of one file on rows 24 and 25: the progress line, the percentage, the
// database step and why a file stayed, each message held for a moment.
#pragma once

#include <string>

#include "platform/console/console.h"
#include "tovask/moves/move_watcher.h"

namespace qx::tovask {

class MoveScreen : public MoveWatcher {
 public:
  struct Look {
    int unable_colour = 0;             // foreground of "Unable To Open "
    bool pause_after_no_room = false;  // a second before the name is looked for
  };
  MoveScreen(Console& console, Look look) : console_(console), look_(look) {}

  void no_room() override;
  void name_taken(const std::string& target) override;
  void placing(const FileEntry& file, uint64_t size) override;
  void renamed() override;
  void copying() override;
  void copied(uint64_t done, uint64_t size) override;
  void database_step() override;
  void database_step_done() override;
  void record_failure(const RecordResult& failure) override;
  void finished(const FileMoveReport& report) override;

 private:
  Console& console_;
  Look look_;
  // What the last copied() wrote since placing(). A block that leaves the
  // figure as it stood draws nothing: a copy of 200 MB in 32000-byte blocks
  // costs a hundred redraws, not six thousand.
  std::string shown_;
};

// "Error Reading HDR" or "Error Reading IDX" with a beep at the cursor and a
// two-second pause; for a TXT file the line "Error <code> Opening <path>".
void show_record_failure(Console& console, const RecordResult& failure);

}  // namespace qx::tovask
