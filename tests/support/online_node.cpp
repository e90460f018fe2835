/*
 * Simulates other writers on the BBS's files while a job runs, and checks afterwards that their
 * work survived. OnlineNode and AreaListEditor each run one thread that makes a change, counts it
 * and pauses, until stop() joins it. The counters are atomic, but the logs of uploads, counts and
 * values have no lock, so they are to be read after stop(). node_work_problems and
 * area_edit_problems then read the files afresh and compare them with those logs by name.
 */
#include "tests/support/online_node.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <optional>

#include "common/area_record.h"
#include "common/database_names.h"

namespace qx::testing {
namespace {

// A plain file of the BBS, opened for one step and closed again, as a node's
// program does: no lock, no cache.
class NodeFile {
 public:
  explicit NodeFile(const std::filesystem::path& path) : fd_(::open(path.c_str(), O_RDWR)) {}
  ~NodeFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  NodeFile(const NodeFile&) = delete;
  NodeFile& operator=(const NodeFile&) = delete;

  bool is_open() const { return fd_ >= 0; }
  std::optional<uint64_t> size() const {
    struct stat status {};
    if (::fstat(fd_, &status) != 0) return std::nullopt;
    return static_cast<uint64_t>(status.st_size);
  }
  // A short read, as at the end of the file, counts as a failure, so a caller gets a whole record
  // or false.
  bool read_at(uint64_t offset, std::span<uint8_t> bytes) const {
    return ::pread(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset)) ==
           static_cast<ssize_t>(bytes.size());
  }
  bool write_at(uint64_t offset, std::span<const uint8_t> bytes) const {
    return ::pwrite(fd_, bytes.data(), bytes.size(), static_cast<off_t>(offset)) ==
           static_cast<ssize_t>(bytes.size());
  }

 private:
  int fd_;
};

// The size-then-write append of the BBS: where the size said, whoever else
// wrote there since. Returns the offset written at.
std::optional<uint64_t> append_as_the_node_does(const std::filesystem::path& path,
                                                std::span<const uint8_t> bytes,
                                                size_t record_size) {
  NodeFile file(path);
  if (!file.is_open()) return std::nullopt;
  const std::optional<uint64_t> size = file.size();
  if (!size) return std::nullopt;
  // Rounded down to a record boundary, so a partial record at the end is written over: with
  // records of 100 bytes and a size of 250, the write goes to 200. A record size of 1, as for TXT,
  // appends at the very end.
  const uint64_t at = *size / record_size * record_size;
  if (!file.write_at(at, bytes)) return std::nullopt;
  return at;
}

// A linear congruential step that wraps at 32 bits. The low 8 bits are dropped because they repeat
// quickly (the lowest merely alternates), and callers take the result modulo small numbers. The
// seeds are fixed, so the sequence of numbers is the same in each run.
uint32_t next_random(uint32_t& state) {
  state = state * 1103515245u + 12345u;
  return state >> 8;
}

void pause_for(const NodePace& pace) {
  if (pace.pause.count() > 0) {
    std::this_thread::sleep_for(pace.pause);
  } else {
    std::this_thread::yield();
  }
}

// The count is looked at before the clock, so changes already made give true even with a limit of
// zero.
bool wait_until(const std::atomic<int>& changes, int wanted, std::chrono::milliseconds limit) {
  const auto until = std::chrono::steady_clock::now() + limit;
  while (changes.load() < wanted) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// A missing file gives no records, and a partial record at the end is left out.
template <typename Record>
std::vector<Record> whole_records(const std::filesystem::path& path) {
  std::vector<Record> records;
  if (!std::filesystem::exists(path)) return records;
  const Bytes bytes = read_file(path);
  const size_t size = Record{}.bytes.size();
  for (size_t at = 0; at + size <= bytes.size(); at += size) {
    Record record;
    std::copy(bytes.begin() + static_cast<long>(at), bytes.begin() + static_cast<long>(at + size),
              record.bytes.begin());
    records.push_back(record);
  }
  return records;
}

// An HDR record as the node wrote it, but for what the BBS itself changes
// later (the count, by a download) and what a move changes (where the
// description stands).
bool same_upload(const HdrRecord& found, const HdrRecord& written) {
  HdrRecord a = found;
  HdrRecord b = written;
  a.set_download_count(0);
  b.set_download_count(0);
  a.set_description_offset(0);
  b.set_description_offset(0);
  return a == b;
}

// `area` points into the vector given to node_work_problems and must not outlive it; `number`
// counts from 0, while messages show it plus 1.
struct FoundRecord {
  const NodeArea* area;
  size_t number;
  HdrRecord hdr;
};

}  // namespace

NodeArea node_area(const BbsFixture& bbs, int area) {
  const auto path = [&](DatabaseKind kind) {
    return std::filesystem::path(
        bbs.host(database_file_name(BbsFixture::FILE_BASE_PATH, kind, AreaNumber{area})));
  };
  return {path(DatabaseKind::hdr), path(DatabaseKind::idx), path(DatabaseKind::txt)};
}

// The thread starts inside the initializer list, so thread_ must stay the last member declared:
// run() uses the others at once, and members are initialized in the order of their declaration.
OnlineNode::OnlineNode(NodeArea area, NodePace pace, Work work)
    : area_(std::move(area)), pace_(pace), work_(std::move(work)), thread_([this] { run(); }) {}

OnlineNode::~OnlineNode() { stop(); }

bool OnlineNode::wait_for_changes(int changes, std::chrono::milliseconds limit) {
  return wait_until(changes_, changes, limit);
}

// The change under way is finished first. The join also makes the thread's last writes to the logs
// visible to the caller. A second call, such as the destructor's after a test's own, finds nothing
// to join.
void OnlineNode::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void OnlineNode::run() {
  while (!stopping_) {
    // With both kinds of work on, a random bit picks one; once max_uploads is reached only
    // downloads are left. An attempt that returns false is not counted, so wait_for_changes waits
    // for real changes.
    const bool may_upload = work_.uploads && static_cast<int>(uploads_.size()) < work_.max_uploads;
    const bool uploading = may_upload && (!work_.downloads || next_random(random_) % 2 == 0);
    if (uploading ? upload() : work_.downloads && download()) ++changes_;
    pause_for(pace_);
  }
}

bool OnlineNode::upload() {
  // The number comes from the log, so the first upload is U0000001.ZIP, and an attempt that failed
  // before it was logged uses its number again.
  const int number = static_cast<int>(uploads_.size()) + 1;
  char name[24];
  std::snprintf(name, sizeof name, "U%07d.ZIP", number);
  NodeUpload made;
  const std::string text = std::string("Uploaded at a node, number ") + std::to_string(number);
  made.description.assign(text.begin(), text.end());
  made.description.push_back(0);
  for (size_t i = 0; i < made.idx.bytes.size(); ++i) {
    // The pattern depends on the upload's number, so a record beside the wrong file shows: number
    // 1 begins 33, 39 and number 2 begins 63, 71. The lowest bit is set so that no byte is zero.
    made.idx.bytes[i] = static_cast<uint8_t>(number * 31 + static_cast<int>(i) * 7 + 1) | 1u;
  }
  made.hdr.set_file_name(name);
  made.hdr.set_file_size(1000 + number);
  made.hdr.set_upload_date(0x5A214C3Bu);
  made.hdr.set_file_date(0x5A214C3Bu);
  // Made as long as the HDR record says, 1000 bytes plus the number, and in place before a record
  // names it.
  if (!work_.files_in.empty()) write_file(work_.files_in / name, Bytes(static_cast<size_t>(made.hdr.file_size()), 'u'));

  // The description goes first because the HDR record has to carry the offset it landed at.
  const std::optional<uint64_t> description_at =
      append_as_the_node_does(area_.txt, made.description, 1);
  if (!description_at) return false;
  made.hdr.set_description_offset(static_cast<uint32_t>(*description_at));
  // Logged from here on: the description is in, and a test must find all of it.
  uploads_.push_back(made);
  // HDR and IDX belong together by position alone, so another writer between these two appends can
  // part them. The results are not looked at: the upload is already logged, and a missing record
  // is reported by node_work_problems.
  append_as_the_node_does(area_.hdr, made.hdr.bytes, HDR_RECORD_SIZE);
  append_as_the_node_does(area_.idx, made.idx.bytes, IDX_RECORD_SIZE);
  return true;
}

bool OnlineNode::download() {
  NodeFile file(area_.hdr);
  if (!file.is_open()) return false;
  const std::optional<uint64_t> size = file.size();
  // At least one whole record is needed, or the modulo below would divide by zero.
  if (!size || *size < HDR_RECORD_SIZE) return false;
  const uint64_t at = next_random(random_) % (*size / HDR_RECORD_SIZE) * HDR_RECORD_SIZE;
  HdrRecord record;
  if (!file.read_at(at, record.bytes)) return false;
  const std::string name = record.file_name();
  if (record.is_unused() || (record.flags() & FILE_DELETED) != 0) return false;
  if (work_.downloads_of && !work_.downloads_of(name)) return false;
  record.set_download_count(static_cast<uint16_t>(record.download_count() + 1));
  // The whole record goes back, so whatever another writer changed in it since the read is
  // overwritten.
  if (!file.write_at(at, record.bytes)) return false;
  // Logged only after the write succeeded; a later download of the same name replaces the count,
  // so just the last one is expected in the file.
  last_counts_[name] = record.download_count();
  return true;
}

std::vector<std::string> node_work_problems(const OnlineNode& node,
                                            const std::vector<NodeArea>& areas) {
  // Live records of all the areas together, so a file that was moved is still found, and one left
  // in two areas counts twice.
  std::map<std::string, std::vector<FoundRecord>> by_name;
  for (const NodeArea& area : areas) {
    const std::vector<HdrRecord> hdr = whole_records<HdrRecord>(area.hdr);
    for (size_t number = 0; number < hdr.size(); ++number) {
      if (hdr[number].is_unused() || (hdr[number].flags() & FILE_DELETED) != 0) continue;
      by_name[hdr[number].file_name()].push_back({&area, number, hdr[number]});
    }
  }
  std::vector<std::string> problems;
  for (const NodeUpload& upload : node.uploads()) {
    const std::string name = upload.hdr.file_name();
    // A name not found gets an empty list here, which is reported as 0 records.
    const std::vector<FoundRecord>& found = by_name[name];
    if (found.size() != 1) {
      problems.push_back("upload " + name + ": " + std::to_string(found.size()) + " records");
      continue;
    }
    const FoundRecord& record = found.front();
    const std::vector<IdxRecord> idx = whole_records<IdxRecord>(record.area->idx);
    const Bytes txt = std::filesystem::exists(record.area->txt) ? read_file(record.area->txt) : Bytes{};
    const uint64_t offset = record.hdr.description_offset();
    // The length is checked first, so the comparison cannot run past the end of TXT.
    const bool description_ok =
        offset + upload.description.size() <= txt.size() &&
        std::equal(upload.description.begin(), upload.description.end(),
                   txt.begin() + static_cast<long>(offset));
    if (!same_upload(record.hdr, upload.hdr)) problems.push_back("upload " + name + ": HDR record changed");
    // The IDX record must stand at the same number as the HDR record, wherever a job has moved the
    // pair.
    if (record.number >= idx.size() || !(idx[record.number] == upload.idx)) {
      problems.push_back("upload " + name + ": record " + std::to_string(record.number + 1) +
                         " beside another file's IDX record");
    }
    if (!description_ok) problems.push_back("upload " + name + ": description not its own");
  }
  for (const auto& [name, count] : node.last_counts()) {
    const std::vector<FoundRecord>& found = by_name[name];
    if (found.size() != 1) {
      problems.push_back("download of " + name + ": " + std::to_string(found.size()) + " records");
    } else if (found.front().hdr.download_count() != count) {
      problems.push_back("download of " + name + ": count " +
                         std::to_string(found.front().hdr.download_count()) + ", the node wrote " +
                         std::to_string(count));
    }
  }
  return problems;
}

// As in OnlineNode, thread_ has to be the last member declared, since run() starts here.
AreaListEditor::AreaListEditor(std::filesystem::path area_file, NodePace pace, Way way)
    : area_file_(std::move(area_file)), pace_(pace), way_(way), thread_([this] { run(); }) {}

AreaListEditor::~AreaListEditor() { stop(); }

bool AreaListEditor::wait_for_changes(int changes, std::chrono::milliseconds limit) {
  return wait_until(changes_, changes, limit);
}

void AreaListEditor::stop() {
  stopping_ = true;
  if (thread_.joinable()) thread_.join();
}

void AreaListEditor::run() {
  while (!stopping_) {
    if (edit()) ++changes_;
    pause_for(pace_);
  }
}

bool AreaListEditor::edit() {
  NodeFile file(area_file_);
  if (!file.is_open()) return false;
  const std::optional<uint64_t> size = file.size();
  if (!size || *size < AREA_RECORD_SIZE) return false;
  const uint64_t at = next_random(random_) % (*size / AREA_RECORD_SIZE) * AREA_RECORD_SIZE;
  AreaRecord record;
  if (!file.read_at(at, record.bytes) || record.is_unused()) return false;
  // Values count up from 1, so an edit that was lost leaves a different, older value behind (until
  // 16 bits wrap). A write that fails still uses up its value.
  const uint16_t value = next_value_++;
  record.set_kill_days_by_age(value);
  if (way_ == Way::in_place) {
    if (!file.write_at(at, record.bytes)) return false;
  } else {
    // The list is read again in full and the edited record laid over it. The new file stands
    // beside the old one, so the rename stays within one file system and readers see either the
    // old list or the new one. Changes made to the old list after this read are lost with it.
    Bytes list(*size);
    if (!file.read_at(0, list)) return false;
    std::copy(record.bytes.begin(), record.bytes.end(), list.begin() + static_cast<long>(at));
    std::filesystem::path written = area_file_;
    written += ".node";
    write_file(written, list);
    std::error_code failed;
    std::filesystem::rename(written, area_file_, failed);
    if (failed) return false;
  }
  last_values_[record.name()] = value;
  return true;
}

std::vector<std::string> area_edit_problems(const AreaListEditor& editor,
                                            const std::filesystem::path& area_file) {
  std::map<std::string, uint16_t> found;
  for (const AreaRecord& area : whole_records<AreaRecord>(area_file)) {
    // If two areas share a name, the later one in the list is compared.
    if (!area.is_unused()) found[area.name()] = area.kill_days_by_age();
  }
  std::vector<std::string> problems;
  for (const auto& [name, value] : editor.last_values()) {
    const auto at = found.find(name);
    if (at == found.end()) {
      problems.push_back("area " + name + ": not in the list");
    } else if (at->second != value) {
      problems.push_back("area " + name + ": kill days " + std::to_string(at->second) +
                         ", the node wrote " + std::to_string(value));
    }
  }
  return problems;
}

}  // namespace qx::testing
