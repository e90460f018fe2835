// The three rows below tovask's lists and what is written there: the tag totals
// and a move's questions and remaining line on TOTALS_ROW, the prompt, a step's
// progress and a move's messages on STATUS_ROW, notices, questions and a
// search's progress on MESSAGE_ROW. A row is always written from its first
// column over a clearing, so nothing of what stood there before stays.
#pragma once

#include <string_view>

#include "platform/console/console.h"

namespace qx::tovask {

inline constexpr int TOTALS_ROW = 23;
inline constexpr int STATUS_ROW = 24;
inline constexpr int MESSAGE_ROW = 25;

// `row` from `column` to its end cleared in the colours, then `text`; the
// colours stay set.
void write_row(Console& console, int row, int foreground, int background,
               std::string_view text = {}, int column = 1);

// `row` cleared in the colours set last, then `text`.
void write_row(Console& console, int row, std::string_view text = {});

void status_row(Console& console, int foreground, int background, std::string_view text = {});
void message_row(Console& console, int foreground, int background, std::string_view text = {});

// `question` written as write_row writes it, then a key of ENTER, N or Y:
// true for Y. The cursor stays after the question.
bool answered_yes(Console& console, int row, int foreground, int background,
                  std::string_view question);

// `text` on STATUS_ROW, held on the screen for `milliseconds`.
void held_status(Console& console, int foreground, int background, std::string_view text,
                 int milliseconds);

}  // namespace qx::tovask
