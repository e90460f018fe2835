// Pictures of host directories for one job that holds the BBS (a save, a
// move): each directory is read once, and the file system's own creates,
// renames and removes keep its picture current, so that a thousand case-blind
// lookups do not read the directory a thousand times. A change by anyone else
// (an upload landing in an area) reaches the picture by the name the kernel
// tells (directory_watch.h); only when the kernel lost count is the directory
// read again. A directory whose changes cannot be watched is read afresh on
// every lookup, as outside such a job (host_lookup.h).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/files/directory_watch.h"
#include "platform/files/host_walk.h"

namespace qx {

class DirectoryPictures {
 public:
  // Watches through `watch`, which outlives the pictures and is stopped
  // when they go.
  explicit DirectoryPictures(DirectoryWatch& watch) : watch_(watch) {}
  ~DirectoryPictures() { watch_.stop(); }
  DirectoryPictures(const DirectoryPictures&) = delete;
  DirectoryPictures& operator=(const DirectoryPictures&) = delete;

  // A DOS directory path as walked on the host.
  using Resolved = Walked;

  // Takes in what changed since the last call: called once before each
  // lookup of a path, so that every answer for it is current.
  void catch_up();
  // As find_case_blind_in: the exact name when it is there, else the first
  // case-blind match in byte order; nullopt when none (or unreadable). The
  // picture is kept by the directory's host path and read through its
  // descriptor.
  std::optional<std::string> find(const HeldDirectory& directory, std::string_view name);
  // The entry at this host path was made (or renamed there) / is gone.
  void added(const std::string& host_path);
  void removed(const std::string& host_path);

  // DOS directory paths ("C:\QX\FDB\IDX\", as spelled) resolved before,
  // so that a thousand files of one directory resolve it once. A change of an
  // entry in a directory above a resolved one forgets that resolution.
  const Resolved* resolved(std::string_view dos_directory) const;
  void remember(std::string_view dos_directory, Resolved resolved);
  // Resolutions kept at most; past it they are all forgotten, and walked
  // again when next used.
  static constexpr size_t MAX_REMEMBERED = 64;
  // How many lookups read a directory that no picture could be kept of: a
  // resolution that took one may be out of date by its next use.
  uint64_t unkept_reads() const { return unkept_reads_; }
  // How many pictures were read from a directory.
  uint64_t pictures_read() const { return pictures_read_; }

 private:
  // Upper-cased name -> the names on disk that fold to it. Hashed: a save
  // looks up thousands of names in directories of thousands of entries.
  using Picture = std::unordered_map<std::string, std::set<std::string>>;
  // By host directory, ordered so that the pictures below one are together.
  std::map<std::string, std::optional<Picture>, std::less<>> pictures_;  // nullopt: unreadable
  std::map<std::string, Resolved, std::less<>> resolved_;
  DirectoryWatch& watch_;
  uint64_t unkept_reads_ = 0;
  uint64_t pictures_read_ = 0;
  // The entry `name` of `directory` was made or is gone, by whatever hand.
  void entry_changed(const std::string& directory, const std::string& name, bool there);
  // The directory itself moved or went: its path may lead elsewhere now.
  void directory_gone(const std::string& directory);
  // Forgets the pictures of the directory and of every directory below it.
  void forget_pictures(const std::string& directory);
};

}  // namespace qx
