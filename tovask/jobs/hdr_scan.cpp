#include "tovask/jobs/hdr_scan.h"

#include <algorithm>
#include <chrono>
#include <span>
#include <thread>
#include <vector>

namespace qx::tovask {
namespace {

constexpr uint64_t SCAN_BLOCK_RECORDS = 512;
// A node's append of a record that crosses a page of the file shows for a
// moment as part of a record: so many looks, a millisecond apart, before a
// part at the end counts as damage.
constexpr int PARTIAL_RECORD_LOOKS = 20;

HdrScan failed(HdrScan scan, DosCode code, std::string where) {
  scan.code = code;
  scan.where = std::move(where);
  return scan;
}

}  // namespace

HdrScan scan_hdr_records(BbsFiles& bbs, AreaNumber area,
                         const std::function<void(const HdrRecord&, RecordNumber)>& each) {
  HdrScan scan;
  const std::string name = bbs.db.name_of(DatabaseKind::hdr, area);
  // Opened with records of one byte, so its size is told in bytes.
  DosResult<DosFile> opened = bbs.files().open(name, 1, FileAccess::read_only);
  if (!opened.ok()) return failed(scan, opened.code, "open " + name);
  DosFile& file = opened.value;
  DosResult<uint64_t> size = file.size_in_records();
  for (int look = 1; size.ok() && size.value % HDR_RECORD_SIZE != 0 && look < PARTIAL_RECORD_LOOKS;
       ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    size = file.size_in_records();
  }
  if (!size.ok()) return failed(scan, size.code, "size " + name);
  scan.records = size.value / HDR_RECORD_SIZE;
  if (size.value % HDR_RECORD_SIZE != 0 || scan.records > MAX_HDR_RECORDS) {
    return failed(scan, DOS_READ_PAST_END, "read " + name);
  }
  std::vector<uint8_t> block(SCAN_BLOCK_RECORDS * HDR_RECORD_SIZE);
  HdrRecord record;
  for (uint64_t first = 1; first <= scan.records;) {
    const uint64_t count = std::min(SCAN_BLOCK_RECORDS, scan.records - first + 1);
    const std::span<uint8_t> bytes = std::span(block).first(count * HDR_RECORD_SIZE);
    const DosResult<size_t> got = file.block_read(bytes);
    if (!got.ok()) return failed(scan, got.code, "read " + name);
    if (got.value != bytes.size()) return failed(scan, DOS_READ_PAST_END, "read " + name);
    for (uint64_t i = 0; i < count; ++i) {
      std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * HDR_RECORD_SIZE), HDR_RECORD_SIZE,
                  record.bytes.begin());
      if (!record.is_unused()) each(record, RecordNumber{static_cast<uint32_t>(first + i)});
    }
    first += count;
  }
  if (const DosCode closed = file.close(); closed != DOS_OK) return failed(scan, closed, "close " + name);
  return scan;
}

}  // namespace qx::tovask
