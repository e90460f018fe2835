// What a power cut would take back (QX_FAULT=N:powercut, tests only).
//
// After a power cut the disk holds what was flushed and nothing more may be
// counted on: a file's content as of its last flush, and a directory's entries
// as of that directory's last flush. The log keeps, from the start of the run:
//
//   - for every file whose content the run changes, its content as of the last
//     flush (or as the run first found it), with a descriptor that follows the
//     file through renames; a flush of the file drops it;
//   - every entry change (create, rename, remove) whose directories have not all
//     been flushed since; a rename between two directories stays until both are.
//
// At the cut it puts back every entry change still logged, newest first, and
// then every logged content, and the process ends. Simple and conservative: a
// real disk may keep more, never less, so a program that survives this survives
// any file system that keeps the promises of fsync. File times and attributes
// are not taken back.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qx {

class PowerCutLog {
 public:
  PowerCutLog() = default;
  PowerCutLog(const PowerCutLog&) = delete;
  PowerCutLog& operator=(const PowerCutLog&) = delete;
  ~PowerCutLog();

  // Before the content of the open file changes (a write, a cut, an emptying).
  void content_changing(int fd);
  // The file's content reached the disk.
  void content_flushed(int fd);
  void content_flushed(const std::string& host_path);

  // A file or directory that did not exist was made under this name.
  void entry_created(const std::string& host_path);
  void entry_renamed(const std::string& from_host, const std::string& to_host);
  // A removal is taken in two steps: what the disk holds is read before the
  // file goes, and logged once it is gone.
  struct Removal {
    std::string host_path;
    std::vector<uint8_t> content;  // as the disk holds it
    mode_t mode = 0644;
    timespec modified{};  // the file's time, which a lost removal keeps too
  };
  Removal removal_of(const std::string& host_path) const;
  void entry_removed(Removal removal);
  // The directory's entries reached the disk.
  void directory_flushed(const std::string& host_directory);

  // Puts back everything that was not flushed. The caller ends the process.
  void cut_power();

 private:
  using FileId = std::pair<dev_t, ino_t>;
  struct Content {
    int fd = -1;  // a duplicate: the content goes back whatever the file is named
    std::vector<uint8_t> bytes;
    timespec modified{};  // the file's time with that content
  };
  struct EntryChange {
    enum class Kind { created, renamed, removed } kind;
    std::string path;     // created, removed: the name; renamed: the old name
    std::string to_path;  // renamed: the new name
    Removal removed;
    std::vector<FileId> unflushed_directories;
  };

  void log_change(EntryChange change, const std::vector<std::string>& directories);
  // The content as the disk holds it: the logged one, or the file's own.
  std::vector<uint8_t> durable_content(const std::string& host_path) const;

  std::map<FileId, Content> contents_;
  std::vector<EntryChange> changes_;
};

}  // namespace qx
