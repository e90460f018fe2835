#include "tovask/screens/tag_search.h"

#include <string.h>

#include <algorithm>
#include <string>

#include "platform/console/colours.h"
#include "platform/console/key_press.h"
#include "platform/files/dos_name.h"
#include "tovask/screens/database_messages.h"
#include "tovask/screens/message_rows.h"
#include "tovask/screens/tag_status.h"
#include "tovask/tables/name_match.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {

namespace {

constexpr size_t WINDOW_WIDTH = 249;
constexpr size_t WINDOW_STEP = 200;
constexpr std::string_view SCANNED_TAIL =
    "% Of Area Scanned                                          [ESC] to Abort  ";

struct SearchKind {
  std::string_view prompt;
  std::string_view abort_question;
};

constexpr SearchKind KEYWORD{"Enter String to Search For : ", "Abort Keyword Search (y/N)? : "};
constexpr SearchKind FILENAME{"Enter Filenames to Tag : ", "Abort Filename Search (y/N)? : "};

// The typed text; empty when the operator typed nothing (rows 24 and 25 cleared).
std::string ask_text(Console& console, const SearchKind& kind) {
  message_row(console, colour::White, colour::Black);
  status_row(console, colour::White, colour::Black, kind.prompt);
  return console.read_line();
}

// True when the operator stopped the search with ESC and Y. Only a key already
// waiting is read, so the search never waits here; ESC answered N or ENTER shows
// the progress again, as a whole-number percentage (0 with no files loaded).
// Row 25 is drawn anew then, so the progress shown before is forgotten.
bool aborted(TovaskState& state, const SearchKind& kind, const FileEntry& file, uint64_t total,
             std::string& shown) {
  Console& console = state.console;
  if (!console.key_pressed() || read_key_press(console) != Key::Esc) return false;
  shown.clear();
  if (answered_yes(console, MESSAGE_ROW, colour::Yellow, colour::Red, kind.abort_question)) {
    message_row(console, colour::LightGray, colour::Black);
    return true;
  }
  message_row(console, colour::Yellow, colour::Red);
  const uint64_t percent = total == 0 ? 0 : uint64_t{value_of(file.hdr_record)} * 100 / total;
  console.write_number(static_cast<long long>(percent), 4);
  console.write(SCANNED_TAIL);
  console.present();
  return false;
}

// Record numbers count unused records too, so the share can pass the whole.
// The same text is not written again: it would change nothing on the screen.
void show_progress(Console& console, const FileEntry& file, uint64_t total, std::string& shown) {
  std::string percent =
      percent_text(std::min<uint64_t>(value_of(file.hdr_record), total), total, 4);
  if (percent == shown) return;
  console.goto_xy(1, MESSAGE_ROW);
  console.set_colors(colour::Yellow, colour::Red);
  console.write(percent);
  console.present();
  shown = std::move(percent);
}

bool keyword_matches(TovaskState& state, DescriptionReader& descriptions, FileEntry& file,
                     const std::string& keyword) {
  if (file.file_name.find(keyword) != std::string::npos) return true;
  const RecordResult read = descriptions.read(file.description_offset);
  stop_unless_description_read(state.console, read);
  state.console.set_colors(colour::LightGray, colour::Black);
  const bool found =
      description_holds(state.bbs.db.description_text(), state.bbs.db.description_length, keyword);
  if (found) file.tagged = true;
  if (file.tagged) show_tag_status(state);
  return found;
}

// Rows 1 to FILE_TABLE_ROWS in turn; `matches` says whether a file is to be tagged.
template <typename Matches>
void run_search(TovaskState& state, const SearchKind& kind, Matches matches) {
  Console& console = state.console;
  message_row(console, colour::Yellow, colour::Red, "   0");
  console.write(SCANNED_TAIL);
  // Counted once: the rows a search tags stay where they are.
  const auto total = static_cast<uint64_t>(state.list.files_loaded());
  std::string shown;
  for (int row = 1; row <= FILE_TABLE_ROWS; ++row) {
    FileEntry& file = state.list.file_table[static_cast<size_t>(row)];
    // Empty rows are passed over before the keyboard is looked at, so a poll
    // always follows some drawing and never reads as waiting for a key.
    if (file.empty()) continue;
    if (aborted(state, kind, file, total, shown)) return;
    show_progress(console, file, total, shown);
    if (matches(file)) file.tagged = true;
  }
  message_row(console, colour::LightGray, colour::Black);
}

}  // namespace

bool description_holds(std::string_view description, size_t length, std::string_view keyword) {
  const std::string upper = dos_upper(description);
  // memmem, not find: a description of one letter over and over would have
  // find compare the keyword at every place that letter starts it.
  const auto found_from = [&](size_t from) -> size_t {
    const void* at =
        memmem(upper.data() + from, upper.size() - from, keyword.data(), keyword.size());
    return at == nullptr ? std::string::npos
                         : static_cast<size_t>(static_cast<const char*>(at) - upper.data());
  };
  // The whole text is searched once. A place counts when the last window that
  // starts at or before it holds the whole keyword; an earlier window ends
  // sooner, and one that starts later does not hold the keyword's start.
  for (size_t at = found_from(0); at != std::string::npos; at = found_from(at + 1)) {
    const size_t start = at - at % WINDOW_STEP;
    // Later places lie in later windows, past the end as well.
    if (start >= length || start >= upper.size()) return false;
    if (at - start + keyword.size() <= WINDOW_WIDTH) return true;
  }
  return false;
}

void keyword_search(TovaskState& state) {
  const std::string keyword = dos_upper(ask_text(state.console, KEYWORD));
  if (keyword.empty()) return;
  // The TXT file is opened once for the whole search, at its first description.
  DescriptionReader descriptions(state.bbs.db, state.bar_area().area_number);
  run_search(state, KEYWORD,
             [&](FileEntry& file) { return keyword_matches(state, descriptions, file, keyword); });
}

void filename_search(TovaskState& state) {
  const std::string pattern = ask_text(state.console, FILENAME);
  if (pattern.empty()) return;
  run_search(state, FILENAME,
             [&](const FileEntry& file) { return name_matches(pattern, file.file_name); });
}

}  // namespace qx::tovask
