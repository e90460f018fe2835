// Pictures of host directories for one job that holds the BBS (a save): each
// directory is read once, and the file system's own creates, renames and
// removes keep its picture current, so that a thousand case-blind lookups do
// not read the directory a thousand times. Outside such a job every lookup
// reads the directory afresh (host_lookup.h).
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace qx {

class DirectoryPictures {
 public:
  // As find_case_blind: the exact name when it is there, else the first
  // case-blind match in byte order; nullopt when none (or unreadable).
  std::optional<std::string> find(const std::string& directory, std::string_view name);
  // The entry at this host path was made (or renamed there) / is gone.
  void added(const std::string& host_path);
  void removed(const std::string& host_path);

 private:
  // Upper-cased name -> the names on disk that fold to it.
  using Picture = std::map<std::string, std::set<std::string>>;
  std::map<std::string, std::optional<Picture>> pictures_;  // nullopt: unreadable
};

}  // namespace qx
