/*
 * Shows the move of one file as the move reports its steps. placing() lays out the progress line
 * and returns the cursor to column 1, so that copied() and renamed() can overwrite the figure
 * alone. The database step takes the right part of the same row and leaves the progress text
 * standing. finished() gets the outcome last and, where a file stayed behind, either writes the
 * reason or just holds what the row already shows.
 */
#include "tovask/screens/move_screen.h"

#include "common/hdr_record.h"
#include "platform/console/colours.h"
#include "tovask/screens/message_rows.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

constexpr int DATABASE_STEP_COLUMN = 47;
constexpr int SHORT_MESSAGE_MS = 1000;
constexpr int LONG_MESSAGE_MS = 2000;
constexpr int RECORD_FAILURE_MS = 2000;

constexpr std::string_view NO_ROOM =
    "WARNING!\a Destination Drive Does Not Have Enough Room For This File, Skipping";

void clear_database_step(Console& console) {
  write_row(console, STATUS_ROW, colour::Yellow, colour::Red, {}, DATABASE_STEP_COLUMN);
}

}  // namespace

void MoveScreen::no_room() {
  status_row(console_, colour::White, colour::Red, NO_ROOM);
  // The pause keeps the warning readable, since a name_taken() that follows would write over the
  // same row.
  if (look_.pause_after_no_room) console_.delay(SHORT_MESSAGE_MS);
}

void MoveScreen::name_taken(const std::string& target) {
  status_row(console_, colour::Yellow, colour::Black, target + " Exists... Skipping");
}

void MoveScreen::placing(const FileEntry& file, uint64_t size) {
  // Forgotten for each file, or a first figure equal to the last one of the file before would not
  // be drawn.
  shown_.clear();
  status_row(console_, colour::Yellow, colour::Red);
  // The 0 stands in the last of three places: a later "100" fills columns 1 to 3 and leaves the
  // percent sign in column 4 alone.
  console_.goto_xy(3, STATUS_ROW);
  console_.write("0%");
  console_.set_colors(colour::LightGray, colour::Red);
  console_.write(" of ");
  console_.set_colors(colour::White, colour::Red);
  console_.write(file.file_name);
  console_.set_colors(colour::Yellow, colour::Red);
  console_.write(" (");
  console_.set_colors(colour::White, colour::Red);
  // Whole kilobytes, rounded down: 2047 bytes show as 1 and a file under 1024 bytes as 0.
  console_.write(format_thousands(static_cast<int64_t>(size / 1024)));
  console_.set_colors(colour::Yellow, colour::Red);
  console_.write(" K)");
  console_.set_colors(colour::LightGray, colour::Red);
  console_.write(" copied...\r");
  console_.set_colors(colour::Yellow, colour::Black);
}

void MoveScreen::renamed() {
  console_.goto_xy(1, STATUS_ROW);
  console_.set_colors(colour::Yellow, colour::Red);
  console_.write("100");
}

// copied() sets no colours itself and placing() ends with a black background, so the line's yellow
// on red is set again here.
void MoveScreen::copying() { console_.set_colors(colour::Yellow, colour::Red); }

void MoveScreen::copied(uint64_t done, uint64_t size) {
  // An empty file has no share to work out and shows 100 at once.
  std::string text = size == 0 ? std::string("100") : percent_text(done, size);
  if (text == shown_) return;
  console_.write(text + "\r");
  shown_ = std::move(text);
}

void MoveScreen::databases_refused() { status_row(console_, colour::Yellow, colour::Red); }

void MoveScreen::database_step() {
  clear_database_step(console_);
  console_.write("Copying File Database Info...");
}

void MoveScreen::database_step_done() {
  clear_database_step(console_);
  console_.set_colors(colour::LightGray, colour::Black);
}

void MoveScreen::record_failure(const RecordResult& failure) {
  show_record_failure(console_, failure);
}

void MoveScreen::finished(const FileMoveReport& report) {
  switch (report.outcome) {
    case MoveOutcome::renamed:
    case MoveOutcome::copied:
    case MoveOutcome::database_failed:
      return;
    case MoveOutcome::unable_to_open:
      status_row(console_, look_.unable_colour, colour::Black, "Unable To Open " + report.source);
      console_.line_feed();
      console_.delay(SHORT_MESSAGE_MS);
      return;
    case MoveOutcome::drive_missing:
    case MoveOutcome::no_room:
    case MoveOutcome::name_taken:
      // Nothing is written for these outcomes; the row is only held. When no_room() has just
      // paused as well, its warning stands for 1000 + 2000 = 3000 ms.
      console_.delay(LONG_MESSAGE_MS);
      return;
    case MoveOutcome::target_full:
      held_status(console_, colour::Yellow, colour::Black,
                  report.file_name + " Skipping: The Target Area's HDR File Holds " +
                      std::to_string(MAX_HDR_RECORDS) + " Records",
                  LONG_MESSAGE_MS);
      return;
    case MoveOutcome::copy_refused:
      held_status(console_, colour::Yellow, colour::Black, report.file_name + " Exists... Skipping",
                  SHORT_MESSAGE_MS);
      return;
    case MoveOutcome::disk_full:
      held_status(console_, colour::White, colour::Red, NO_ROOM, LONG_MESSAGE_MS);
      return;
    case MoveOutcome::copy_failed:
      held_status(console_, colour::Yellow, colour::Black,
                  "Error " + std::to_string(report.code) + " Copying " + report.source,
                  LONG_MESSAGE_MS);
      return;
  }
}

void show_record_failure(Console& console, const RecordResult& failure) {
  // The outcome is looked at before the kind, so a busy or full TXT file gets this message and not
  // the one with the error code.
  if (failure.outcome == RecordOutcome::busy || failure.outcome == RecordOutcome::full) {
    console.write(failure.path + (failure.outcome == RecordOutcome::busy
                                      ? " Is Busy, Try Again Later\a"
                                      : " Is Full (4 GB)\a"));
    console.delay(RECORD_FAILURE_MS);
    return;
  }
  if (failure.kind == DatabaseKind::txt) {
    console.write("\r\nError " + std::to_string(failure.code) + " Opening " + failure.path +
                  "\r\n");
    // This is the one branch that returns without a pause.
    return;
  }
  console.write(failure.kind == DatabaseKind::hdr ? "Error Reading HDR\a" : "Error Reading IDX\a");
  console.delay(RECORD_FAILURE_MS);
}

}  // namespace qx::tovask
