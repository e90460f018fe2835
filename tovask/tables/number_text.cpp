#include "tovask/tables/number_text.h"

namespace qx::tovask {

std::string format_thousands(int64_t value) {
  const std::string digits = std::to_string(value);
  std::string grouped;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

int percent_of(uint64_t done, uint64_t total) {
  const double quotient = total == 0 ? 0.0 : static_cast<double>(done) / static_cast<double>(total);
  // Never negative: the conversion's truncation is the floor.
  return static_cast<int>(quotient * 100.0 + 0.5);
}

uint64_t first_done_reaching(int percent, uint64_t total) {
  if (percent <= 0) return 0;
  if (total == 0) return UINT64_MAX;
  // done / total x 100 + 0.5 >= percent in whole numbers, then moved to where
  // percent_of itself, in floating point, says the figure is reached.
  uint64_t done = ((2 * static_cast<uint64_t>(percent) - 1) * total + 199) / 200;
  while (done > 0 && percent_of(done - 1, total) >= percent) --done;
  while (percent_of(done, total) < percent) ++done;
  return done;
}

bool PercentSteps::new_figure(uint64_t done, uint64_t total) {
  if (done < next_) return false;
  next_ = first_done_reaching(percent_of(done, total) + 1, total);
  return true;
}

std::string percent_text(uint64_t done, uint64_t total, int width) {
  std::string text = std::to_string(percent_of(done, total));
  if (static_cast<int>(text.size()) < width) {
    text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
  }
  return text;
}

std::string counted(uint64_t count, std::string_view word) {
  return std::to_string(count).append(" ").append(word).append(count == 1 ? "" : "s");
}

}  // namespace qx::tovask
