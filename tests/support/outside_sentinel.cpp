/*
 * Builds a small directory of known files and takes its contents as a map, so that two snapshots
 * can be compared with ==. The free functions plant and recognise symbolic links without touching
 * what they point at.
 */
#include "tests/support/outside_sentinel.h"

#include <unistd.h>

#include <stdexcept>

namespace qx::testing {

namespace fs = std::filesystem;

OutsideSentinel::OutsideSentinel(const TempTree& tree) : directory_(tree.path("outside")) {
  fs::create_directories(directory_);
  write_file(at(FILE_NAME), Bytes{'k', 'e', 'e', 'p', '\n'});
  write_file(at("other.dat"), Bytes(300, 0x5A));
}

std::map<std::string, std::string> OutsideSentinel::contents() const {
  std::map<std::string, std::string> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(directory_)) {
    const std::string name = entry.path().filename().string();
    // Asked first, because is_regular_file follows links and would report a link to a file as the
    // file.
    if (entry.is_symlink()) {
      found[name] = "link";
    } else if (entry.is_regular_file()) {
      const Bytes bytes = read_file(entry.path());
      found[name] = "file:" + std::string(bytes.begin(), bytes.end());
    } else {
      found[name] = "other";
    }
  }
  return found;
}

void plant_link(const fs::path& to, const fs::path& where) {
  fs::create_directories(where.parent_path());
  std::error_code error;
  // create_symlink fails on a name that exists, so an old entry goes first.
  fs::remove(where, error);
  fs::create_symlink(to, where);
}

bool plant_foreign_link(const fs::path& to, const fs::path& where) {
  if (geteuid() != 0) return false;
  plant_link(to, where);
  // lchown changes the owner of the link itself; chown would follow it to the target.
  return lchown(where.c_str(), OTHER_USER, OTHER_USER) == 0;
}

bool is_link(const fs::path& where) {
  return fs::is_symlink(fs::symlink_status(where));
}

}  // namespace qx::testing
