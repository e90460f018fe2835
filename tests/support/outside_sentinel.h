// A directory beside the BBS's drives, outside every area, for the tests of
// planted links: the links point into it, and its whole contents (names,
// kinds and bytes) are taken before and after a run, so a write that went
// through a link shows up as a difference.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include "tests/support/temp_tree.h"

namespace qx::testing {

class OutsideSentinel {
 public:
  // "outside/" under the tree, with two files of known contents in it.
  explicit OutsideSentinel(const TempTree& tree);

  // A file that is there (FILE_NAME) or a name that is not (MISSING_NAME).
  static constexpr std::string_view FILE_NAME = "secret.txt";
  static constexpr std::string_view MISSING_NAME = "planted.new";
  std::filesystem::path at(std::string_view name) const { return directory_ / name; }

  // Every entry by name: "file:" and its bytes, or the kind of anything else.
  std::map<std::string, std::string> contents() const;

 private:
  std::filesystem::path directory_;
};

// A symbolic link at `where` (its directory made if needed) pointing at `to`.
void plant_link(const std::filesystem::path& to, const std::filesystem::path& where);

// A link as plant_link makes it, owned by a user that is neither root nor
// the running one (the BBS's service user, as far as the programs can tell).
// Only root can give a link away: false (and no link) when this process cannot.
inline constexpr unsigned OTHER_USER = 65534;
bool plant_foreign_link(const std::filesystem::path& to, const std::filesystem::path& where);

// What stands at `where` without following a link: true for a link.
bool is_link(const std::filesystem::path& where);

}  // namespace qx::testing
