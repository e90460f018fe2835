/*
 * Gathers findings in the order they turn up, reconciles two looks at an area, and turns the
 * result into text. Problems and notes share one vector and differ only in their kind, so counting
 * and matching go by that field. Area order is made only on request, as a sorted list of pointers
 * into the report, which must therefore outlive that list and gain no finding while it is in use.
 */
#include "tovask/check/check_report.h"

#include <algorithm>
#include <map>
#include <string_view>
#include <tuple>

#include "platform/console/cp437.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {

// The reference lets the caller fill in claim or failed_read, which start out empty and false. It
// points into the vector, so it holds only until the next finding is added.
Finding& CheckReport::problem(int area, std::string file, std::string text,
                              std::optional<Repair> repair) {
  return findings.emplace_back(
      Finding{area, std::move(file), std::move(text), FindingKind::problem, std::move(repair), {}, false});
}

Finding& CheckReport::note(int area, std::string file, std::string text,
                           std::optional<Repair> repair) {
  return findings.emplace_back(
      Finding{area, std::move(file), std::move(text), FindingKind::note, std::move(repair), {}, false});
}

std::vector<Finding> findings_in_both(const std::vector<Finding>& first,
                                      std::vector<Finding> second) {
  using Key = std::tuple<int, std::string_view, FindingKind, std::string_view>;
  const auto key = [](const Finding& f) {
    return Key{f.area, f.file, f.kind, f.claim.empty() ? f.text : f.claim};
  };
  // Counts unmatched findings per key. The keys are views into the strings of `first`, so moving
  // findings out of `second` leaves them intact.
  std::map<Key, int> seen;
  std::vector<Finding> both;
  for (const Finding& finding : first) {
    if (finding.failed_read) {
      both.push_back(finding);
    } else {
      ++seen[key(finding)];
    }
  }
  for (Finding& finding : second) {
    if (finding.failed_read) {
      both.push_back(std::move(finding));
      continue;
    }
    const auto at = seen.find(key(finding));
    // With a key seen twice in `first` and three times in `second`, the count goes 2, 1, 0 and the
    // third is dropped.
    if (at == seen.end() || at->second == 0) continue;
    --at->second;
    both.push_back(std::move(finding));
  }
  return both;
}

uint64_t CheckReport::count(FindingKind kind) const {
  return static_cast<uint64_t>(std::count_if(findings.begin(), findings.end(),
                                             [kind](const Finding& f) { return f.kind == kind; }));
}

std::string cannot_be_read(int dos_code) {
  return std::string("cannot be read (error ").append(std::to_string(dos_code)).append(")");
}

std::string finding_line(const Finding& finding) {
  std::string line = finding.area == WHOLE_BASE
                         ? std::string("Base")
                         : std::string("Area ").append(std::to_string(finding.area));
  line.append("  ").append(finding.file).append("  ");
  if (finding.kind == FindingKind::note) line.append("note: ");
  line.append(finding.text);
  return cp437_to_utf8(line);
}

std::string summary_line(const CheckReport& report) {
  return counted(static_cast<uint64_t>(report.areas_checked), "area")
      .append(" checked, ")
      .append(counted(report.records_checked, "record"))
      .append(" checked, ")
      .append(counted(report.count(FindingKind::problem), "problem"))
      .append(", ")
      .append(counted(report.count(FindingKind::note), "note"));
}

std::vector<const Finding*> ordered_findings(const CheckReport& report) {
  std::vector<const Finding*> ordered;
  ordered.reserve(report.findings.size());
  for (const Finding& finding : report.findings) ordered.push_back(&finding);
  // The sort must be stable to keep the found order within an area; WHOLE_BASE, being 0, comes
  // first.
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Finding* a, const Finding* b) { return a->area < b->area; });
  return ordered;
}

}  // namespace qx::tovask
