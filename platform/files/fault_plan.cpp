// Reading QX_FAULT into a FaultPlan.
#include "platform/files/fault_plan.h"

#include <charconv>

namespace qx {
namespace {

// A fault setting is split at its first colon: the left part selects the form, the right part is
// that form's argument. FaultPlan::parse tries the word forms first and then expects an operation
// number, read by parse_number like the other numbers here. A piece that does not fit rejects the
// whole text, so no partly filled plan is returned.
template <typename Number>
std::optional<Number> parse_number(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops quietly at the first character it cannot use, so "12x" is caught only by stop
  // != end.
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

// "C=400000,D=0": the drives named, every other missing.
std::optional<FaultPlan> parse_free_space(std::string_view what) {
  FaultPlan plan;
  plan.mode = FaultPlan::Mode::free_space;
  // Zero cannot mark a missing drive, because "D=0" is a drive that is present but full.
  plan.free_bytes.fill(-1);
  while (!what.empty()) {
    const size_t comma = what.find(',');
    const std::string_view drive = what.substr(0, comma);
    what = comma == std::string_view::npos ? std::string_view{} : what.substr(comma + 1);
    if (drive.size() < 3 || drive[0] < 'A' || drive[0] > 'Z' || drive[1] != '=') return std::nullopt;
    const auto bytes = parse_number<int64_t>(drive.substr(2));
    if (!bytes || *bytes < 0) return std::nullopt;
    // A drive named twice keeps its last figure.
    plan.free_bytes[static_cast<size_t>(drive[0] - 'A')] = *bytes;
  }
  return plan;
}

}  // namespace

std::optional<FaultPlan> FaultPlan::parse(std::string_view text) {
  // Later colons stay in the argument, so a count path may contain them.
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  std::string_view when = text.substr(0, colon);
  const std::string_view what = text.substr(colon + 1);

  if (when == "free") return parse_free_space(what);
  FaultPlan plan;
  if (when == "count") {
    if (what.empty()) return std::nullopt;
    plan.mode = Mode::count;
    plan.count_path = std::string(what);
    return plan;
  }
  const bool from_on = when.ends_with('+');
  // parse_number would refuse the "+" of "5+", so it comes off first.
  if (from_on) when.remove_suffix(1);
  const auto at = parse_number<uint64_t>(when);
  // Operations are numbered from 1, so 0 would match none.
  if (!at || *at == 0) return std::nullopt;
  plan.at = *at;
  if (what == "crash" || what == "powercut" || what == "full") {
    if (from_on) return std::nullopt;
    plan.mode = what == "crash" ? Mode::crash : what == "full" ? Mode::disk_full : Mode::power_cut;
    return plan;
  }
  const auto code = parse_number<int>(what);
  // Code 0 would read as success to the callers of fault_point.
  if (!code || *code <= 0 || *code > 255) return std::nullopt;
  plan.mode = from_on ? Mode::fail_from : Mode::fail_once;
  plan.code = *code;
  return plan;
}

}  // namespace qx
