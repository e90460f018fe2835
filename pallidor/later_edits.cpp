// The new list's sources, and carrying the BBS's edits into it.
#include "pallidor/later_edits.h"

#include <chrono>
#include <thread>

#include "common/area_file.h"
#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"

namespace qx::pallidor {
namespace {

// Long enough for a node's edit that had FILES.QX open at the rename to be
// written (one record's read and write take far less).
constexpr std::chrono::milliseconds LOOK_AGAIN_AFTER{20};
constexpr int LOOKS = 20;

}  // namespace

uint64_t new_area_records(const Journal& journal) {
  if (journal.order.size() < MAX_AREAS) return journal.order.size();
  return std::max<uint64_t>(journal.area_records, MAX_AREAS);
}

std::vector<int> new_list_sources(const Journal& journal) {
  std::vector<int> sources;
  for (AreaNumber k : journal.order) sources.push_back(value_of(k));
  // Records behind area MAX_AREAS keep their numbers and their bytes.
  for (uint64_t n = sources.size() + 1; n <= new_area_records(journal); ++n) {
    sources.push_back(static_cast<int>(n));
  }
  return sources;
}

std::vector<AreaRecord> read_whole_list(FileSystem& files, std::string_view path) {
  DosResult<DosFile> opened = files.open(path, AREA_RECORD_SIZE, FileAccess::read_only);
  check(opened.code, "open", path);
  DosFile& file = opened.value;
  std::vector<AreaRecord> records(static_cast<size_t>(area_count(file)));
  std::vector<uint8_t> bytes(records.size() * AREA_RECORD_SIZE);
  const DosResult<size_t> read = file.block_read(bytes);
  check(read.code, "read", path);
  // A list cut short since it was measured is read as far as it goes.
  records.resize(read.value / AREA_RECORD_SIZE);
  for (size_t i = 0; i < records.size(); ++i) {
    std::copy_n(bytes.begin() + static_cast<long>(i * AREA_RECORD_SIZE), AREA_RECORD_SIZE,
                records[i].bytes.begin());
  }
  close_checked(file);
  return records;
}

int carry_edits(const std::vector<AreaRecord>& old_list, const std::vector<int>& sources,
                std::vector<AreaRecord>& written, DosFile& target,
                const std::vector<AreaRecord>* target_now) {
  // A target of another length was written anew by somebody else: nothing
  // of it is where the save put it.
  if (target_now != nullptr && target_now->size() != written.size()) return 0;
  int carried = 0;
  for (size_t i = 0; i < sources.size() && i < written.size(); ++i) {
    const int k = sources[i];
    if (k == 0 || static_cast<size_t>(k) > old_list.size()) continue;
    const AreaRecord& edited = old_list[static_cast<size_t>(k) - 1];
    if (edited == written[i]) continue;
    if (target_now != nullptr && !((*target_now)[i] == written[i])) continue;
    write_area_record(target, static_cast<int>(i) + 1, edited);
    written[i] = edited;
    ++carried;
  }
  return carried;
}

void carry_edits_after_publishing(FileSystem& files, const std::vector<int>& sources,
                                  std::vector<AreaRecord>& published, bool bbs_writing) {
  const auto look = [&] {
    const std::vector<AreaRecord> old_list = read_whole_list(files, OLD_AREA_FILE_NAME);
    const std::vector<AreaRecord> live = read_whole_list(files, AREA_FILE_NAME);
    DosFile target = open_area_file(files, AREA_FILE_NAME);
    const int carried = carry_edits(old_list, sources, published, target, &live);
    close_checked(target);
    return carried;
  };
  const int carried = look();
  if (!bbs_writing && carried == 0) return;
  for (int round = 0; round < LOOKS; ++round) {
    std::this_thread::sleep_for(LOOK_AGAIN_AFTER);
    if (look() == 0) return;
  }
}

}  // namespace qx::pallidor
