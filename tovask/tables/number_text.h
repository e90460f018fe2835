// Numbers as tovask writes them: grouped with commas, and the progress
// percentages of its loops.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qx::tovask {

// 1234567 gives "1,234,567"; no leading blanks. Never given a negative number.
std::string format_thousands(int64_t value);

// done / total x 100, rounded to the nearest whole number (halves up); total 0
// gives 0.
int percent_of(uint64_t done, uint64_t total);
// The least `done` whose percent_of reaches `percent` (never, the largest
// number, for a total of 0): a pass over many records works out once per
// figure where the next one starts instead of a division per record.
uint64_t first_done_reaching(int percent, uint64_t total);
// The figures of a pass over records counted from its start, each once: a
// progress line draws a figure when new_figure says so, and between two
// figures costs a comparison per record.
class PercentSteps {
 public:
  // True at the first call and whenever `done` has reached a new figure of
  // percent_of (done only grows).
  bool new_figure(uint64_t done, uint64_t total);

 private:
  uint64_t next_ = 0;  // the first `done` of the next figure
};
// percent_of as text right-aligned in `width` places.
std::string percent_text(uint64_t done, uint64_t total, int width = 3);

// "1 file", "2 files": the count and the word, with an s unless it is one.
std::string counted(uint64_t count, std::string_view word);

}  // namespace qx::tovask
