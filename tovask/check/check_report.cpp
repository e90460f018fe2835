#include "tovask/check/check_report.h"

#include <algorithm>

#include "platform/console/cp437.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {

void CheckReport::problem(int area, std::string file, std::string text,
                          std::optional<Repair> repair) {
  findings.push_back({area, std::move(file), std::move(text), FindingKind::problem, repair});
}

void CheckReport::note(int area, std::string file, std::string text, std::optional<Repair> repair) {
  findings.push_back({area, std::move(file), std::move(text), FindingKind::note, repair});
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
  std::stable_sort(ordered.begin(), ordered.end(),
                   [](const Finding* a, const Finding* b) { return a->area < b->area; });
  return ordered;
}

}  // namespace qx::tovask
