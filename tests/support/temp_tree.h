// A temporary directory tree for one test, removed with everything in it at the
// end, and small helpers to put bytes into it and read them back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace qx::testing {

using Bytes = std::vector<uint8_t>;

class TempTree {
 public:
  TempTree();
  ~TempTree();
  TempTree(const TempTree&) = delete;
  TempTree& operator=(const TempTree&) = delete;

  const std::filesystem::path& root() const { return root_; }
  // root / relative, with parent directories created.
  std::filesystem::path path(std::string_view relative) const;
  void write(std::string_view relative, const Bytes& bytes) const;
  void write_text(std::string_view relative, std::string_view text) const;
  Bytes read(std::string_view relative) const;
  bool exists(std::string_view relative) const;
  void make_directory(std::string_view relative) const;

 private:
  std::filesystem::path root_;
};

// Every file and directory under `root` (paths relative to it; a directory
// with no bytes), so a test can tell that nothing at all was written there.
using TreeContents = std::map<std::string, Bytes>;
TreeContents tree_contents(const std::filesystem::path& root);
// The paths that are in one and not the other, or differ, one a line: what a
// test shows when a tree changed.
std::string changed_paths(const TreeContents& before, const TreeContents& after);

Bytes read_file(const std::filesystem::path& path);
void write_file(const std::filesystem::path& path, const Bytes& bytes);

}  // namespace qx::testing
