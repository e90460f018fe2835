// Changes of Files.QX records beside an online BBS, and the look after a pass.
#include "merrith/shared_area_file.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"

namespace qx::merrith {
namespace {

// A node holds a record lock for one read and write; one held longer is
// reported as a run-time stop (code 33) rather than waited for without end.
constexpr std::chrono::milliseconds LOCK_WAIT{2000};
// A BBS that replaces the list faster than merrith can change one record in
// it: after this many tries the pass stops (code 33) instead of spinning.
constexpr int TRIES_PER_CHANGE = 50;
// Long enough for a writer that read before our write to have written back
// (a node's edit, a BBS editor's list written anew, take far less).
constexpr std::chrono::milliseconds LOOK_AGAIN_AFTER{20};
constexpr int LOOKS = 50;

uint64_t record_offset(AreaNumber area) {
  return static_cast<uint64_t>(value_of(area) - 1) * AREA_RECORD_SIZE;
}

void read_bytes(DosFile& file, uint64_t offset, std::span<uint8_t> bytes) {
  check(file.seek(offset), "seek", file.dos_path());
  const DosResult<size_t> read = file.block_read(bytes);
  check(read.code, "read", file.dos_path());
  if (read.value < bytes.size()) throw RunTimeError{DOS_READ_PAST_END, "read " + file.dos_path()};
}

void write_bytes(DosFile& file, uint64_t offset, std::span<const uint8_t> bytes) {
  check(file.seek(offset), "seek", file.dos_path());
  const DosResult<size_t> written = file.block_write(bytes);
  check(written.code, "write", file.dos_path());
  if (written.value < bytes.size()) {
    throw RunTimeError{DOS_DISK_WRITE_ERROR, "write " + file.dos_path()};
  }
}

// The bytes of `after` that differ from `before`, as one range.
void mark_difference(const AreaRecord& before, WrittenChange& written) {
  const auto& old_bytes = before.bytes;
  const auto& new_bytes = written.record.bytes;
  const auto first = std::mismatch(old_bytes.begin(), old_bytes.end(), new_bytes.begin());
  if (first.first == old_bytes.end()) return;
  const auto last = std::mismatch(old_bytes.rbegin(), old_bytes.rend(), new_bytes.rbegin());
  written.first = static_cast<size_t>(first.first - old_bytes.begin());
  written.end = static_cast<size_t>(old_bytes.rend() - last.first);
}

bool under_name(DosFile& file) {
  const DosResult<bool> same = file.is_under_name(AREA_FILE_NAME);
  check(same.code, "look at", AREA_FILE_NAME);
  return same.value;
}

DosFile open_for_bytes(FileSystem& files) {
  DosResult<DosFile> opened = files.open(AREA_FILE_NAME, 1);
  check(opened.code, "open", AREA_FILE_NAME);
  return std::move(opened.value);
}

}  // namespace

SharedAreaFile::SharedAreaFile(FileSystem& files) : files_(files), file_(open_for_bytes(files)) {}

void SharedAreaFile::follow_name() {
  if (under_name(file_)) return;
  close_checked(file_);
  file_ = open_for_bytes(files_);
}

WrittenChange SharedAreaFile::change(AreaNumber area, const Change& change,
                                     const std::function<void()>& before_write) {
  const uint64_t at = record_offset(area);
  bool shown = false;
  for (int tries = 0; tries < TRIES_PER_CHANGE; ++tries) {
    follow_name();
    check(file_.lock_range(at, AREA_RECORD_SIZE, LOCK_WAIT), "lock", file_.dos_path());
    AreaRecord before;
    read_bytes(file_, at, before.bytes);
    WrittenChange written{area, 0, 0, before};
    change(written.record);
    mark_difference(before, written);
    // Shown once: a try again takes no time for the screen, so that a BBS that
    // replaces the list often leaves it a moment between the read and the write.
    if (!shown) before_write();
    shown = true;
    // Replaced since the read: the change is made again in the new file, and
    // the lock goes with the old one.
    if (!under_name(file_)) continue;
    if (written.wrote()) {
      write_bytes(
          file_, at + written.first,
          std::span(written.record.bytes).subspan(written.first, written.end - written.first));
    }
    check(file_.unlock_range(at, AREA_RECORD_SIZE), "unlock", file_.dos_path());
    return written;
  }
  throw RunTimeError{DOS_LOCK_VIOLATION, "write " + file_.dos_path()};
}

std::vector<AreaNumber> SharedAreaFile::changes_gone(const std::vector<WrittenChange>& changes) {
  follow_name();
  const DosResult<uint64_t> size = file_.size_in_records();
  check(size.code, "size", file_.dos_path());
  std::vector<uint8_t> list(static_cast<size_t>(size.value));
  read_bytes(file_, 0, list);
  std::vector<AreaNumber> gone;
  for (const WrittenChange& change : changes) {
    if (!change.wrote()) continue;
    const uint64_t at = record_offset(change.area) + change.first;
    const auto ours =
        std::span(change.record.bytes).subspan(change.first, change.end - change.first);
    const bool held = at + ours.size() <= list.size() &&
                      std::equal(ours.begin(), ours.end(), list.begin() + static_cast<long>(at));
    if (!held) gone.push_back(change.area);
  }
  return gone;
}

void SharedAreaFile::close() {
  close_checked(file_);
}

bool keep_changes(SharedAreaFile& file, std::vector<WrittenChange>& changes,
                  const std::function<WrittenChange(AreaNumber area)>& redo) {
  if (std::ranges::none_of(changes, &WrittenChange::wrote)) return true;
  for (int look = 0; look < LOOKS; ++look) {
    std::this_thread::sleep_for(LOOK_AGAIN_AFTER);
    const std::vector<AreaNumber> gone = file.changes_gone(changes);
    if (gone.empty()) return true;
    for (AreaNumber area : gone) {
      *std::ranges::find(changes, area, &WrittenChange::area) = redo(area);
    }
  }
  return false;
}

}  // namespace qx::merrith
