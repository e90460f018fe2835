// Logging what was not flushed, and putting it back at the cut.
#include "platform/files/power_cut_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>

#include "platform/files/host_lookup.h"
#include "platform/files/host_rename.h"

namespace qx {
namespace {

// Remembers what a power cut would lose and undoes it on demand. Old file contents are kept by
// device and inode, and directory changes in the order they happened, each with the directories it
// still waits for. Callers announce a content change and take a removal's picture before acting,
// but log entry changes after they succeed. Flushing a file or directory drops what has thereby
// become durable. cut_power then reverts the remaining entry changes, newest first, and after them
// the contents.
std::vector<uint8_t> read_all(int fd) {
  std::vector<uint8_t> bytes;
  std::array<uint8_t, 65536> block{};
  for (off_t offset = 0;;) {
    // pread leaves the descriptor's own position alone, which matters because the descriptor can
    // be the caller's.
    const ssize_t got = pread(fd, block.data(), block.size(), offset);
    if (got <= 0) break;
    bytes.insert(bytes.end(), block.begin(), block.begin() + got);
    offset += got;
  }
  return bytes;
}

// The content and the time the file had: putting a lost change back is no
// change of its own, so the file must not look newer than it was.
void write_all(int fd, const std::vector<uint8_t>& bytes, timespec modified) {
  // Emptying the file first keeps no tail of newer data when the old content is shorter.
  if (ftruncate(fd, 0) != 0) return;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put =
        pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (put <= 0) return;
    done += static_cast<size_t>(put);
  }
  // This has to come last, since the truncation and the writes set the modification time
  // themselves.
  const timespec times[2] = {{0, UTIME_OMIT}, modified};
  (void)futimens(fd, times);
}

}  // namespace

PowerCutLog::~PowerCutLog() {
  for (const auto& [id, content] : contents_) ::close(content.fd);
}

void PowerCutLog::content_changing(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return;
  const FileId id{info.st_dev, info.st_ino};
  // Only the first change since the last flush is pictured. If A was flushed and then B and C are
  // written, the second call stops here and a cut brings back A, not B.
  if (contents_.contains(id)) return;
  // The log's own duplicate outlives the caller's close and any rename or unlink. It shares the
  // caller's access mode, so fd must be open for reading, for the picture, and for writing, for
  // the restore.
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return;
  contents_[id] = Content{copy, read_all(fd), info.st_mtim};
}

void PowerCutLog::content_flushed(int fd) {
  struct stat info {};
  if (fstat(fd, &info) != 0) return;
  // The lookup goes by inode, so a flush through another descriptor of the same file counts too.
  const auto found = contents_.find({info.st_dev, info.st_ino});
  if (found == contents_.end()) return;
  ::close(found->second.fd);
  contents_.erase(found);
}

void PowerCutLog::content_flushed(const std::string& host_path) {
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  content_flushed(fd);
  ::close(fd);
}

void PowerCutLog::entry_created(const std::string& host_path) {
  log_change({EntryChange::Kind::created, host_path, {}, {}, {}}, {host_parent(host_path)});
}

void PowerCutLog::entry_renamed(const std::string& from_host, const std::string& to_host) {
  // A rename touches two directories and stays undoable until both are flushed.
  log_change({EntryChange::Kind::renamed, from_host, to_host, {}, {}},
             {host_parent(from_host), host_parent(to_host)});
}

std::vector<uint8_t> PowerCutLog::durable_content(const std::string& host_path) const {
  const int fd = ::open(host_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {};
  struct stat info {};
  std::vector<uint8_t> bytes;
  const auto logged =
      fstat(fd, &info) == 0 ? contents_.find({info.st_dev, info.st_ino}) : contents_.end();
  // Logged bytes are what the disk is sure to have; without a log entry the present content is
  // taken as durable.
  bytes = logged != contents_.end() ? logged->second.bytes : read_all(fd);
  ::close(fd);
  return bytes;
}

// Must run before the unlink or the replacing rename, while the name still leads to the old file.
// The result is handed to entry_removed only once that call has succeeded.
PowerCutLog::Removal PowerCutLog::removal_of(const std::string& host_path) const {
  Removal removal{host_path, durable_content(host_path), 0644};
  struct stat info {};
  if (lstat(host_path.c_str(), &info) == 0) {
    removal.mode = info.st_mode & 07777;
    removal.modified = info.st_mtim;
  }
  return removal;
}

void PowerCutLog::entry_removed(Removal removal) {
  const std::string directory = host_parent(removal.host_path);
  log_change({EntryChange::Kind::removed, removal.host_path, {}, std::move(removal), {}},
             {directory});
}

void PowerCutLog::log_change(EntryChange change, const std::vector<std::string>& directories) {
  for (const std::string& directory : directories) {
    struct stat info {};
    if (stat(directory.c_str(), &info) != 0) continue;
    const FileId id{info.st_dev, info.st_ino};
    // A rename within one directory names the same parent twice; it is stored once.
    if (std::ranges::find(change.unflushed_directories, id) == change.unflushed_directories.end()) {
      change.unflushed_directories.push_back(id);
    }
  }
  changes_.push_back(std::move(change));
}

void PowerCutLog::directory_flushed(const std::string& host_directory) {
  struct stat info {};
  if (stat(host_directory.c_str(), &info) != 0) return;
  const FileId id{info.st_dev, info.st_ino};
  // After a move from one directory to another, flushing the target leaves the source in the list,
  // so the change stays until that is flushed as well.
  for (EntryChange& change : changes_) std::erase(change.unflushed_directories, id);
  std::erase_if(changes_,
                [](const EntryChange& change) { return change.unflushed_directories.empty(); });
}

// Going backwards lets each undo find the names as its change left them. Replacing a file logs a
// removal and then a rename: the rename is undone first, which frees the target name for the old
// file to be created again.
void PowerCutLog::cut_power() {
  // Each undo is best effort: what cannot be put back was lost some other way.
  for (auto change = changes_.rbegin(); change != changes_.rend(); ++change) {
    switch (change->kind) {
      case EntryChange::Kind::created:
        // unlink fails on a directory, so rmdir takes over; it removes only an empty one.
        if (unlink(change->path.c_str()) != 0) rmdir(change->path.c_str());
        break;
      case EntryChange::Kind::renamed:
        (void)rename_no_replace(change->to_path, change->path);
        break;
      case EntryChange::Kind::removed: {
        const Removal& removed = change->removed;
        // O_EXCL keeps the restore from overwriting whatever holds the name by now.
        const int fd = ::open(removed.host_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                              removed.mode);
        if (fd < 0) break;
        write_all(fd, removed.content, removed.modified);
        ::close(fd);
        break;
      }
    }
  }
  // These writes go through the kept descriptors, so the renames undone above do not matter. A
  // file created again above is a new inode and already has its durable bytes.
  for (const auto& [id, content] : contents_) write_all(content.fd, content.bytes, content.modified);
}

}  // namespace qx
