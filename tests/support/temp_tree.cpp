// The temporary tree of one test and its byte helpers.
#include "tests/support/temp_tree.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace qx::testing {

namespace fs = std::filesystem;

TempTree::TempTree() {
  std::string pattern = (fs::temp_directory_path() / "qx-test-XXXXXX").string();
  // mkdtemp overwrites the six X characters in place, so it needs a writable buffer, and pattern
  // then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
}

TempTree::~TempTree() {
  // Errors go into a code instead of being thrown, because an exception leaving a destructor would
  // end the test program.
  std::error_code ignored;
  // Tests clear write bits to make files read-only; give them back so removal works.
  for (auto it = fs::recursive_directory_iterator(root_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // A directory gets its permissions back before the increment that descends into it, so a
    // locked one can still be entered.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(root_, ignored);
}

// The trailing slash keeps a directory's key apart from a file of the same name: a directory a
// holding a file b gives "a/" and "a/b".
TreeContents tree_contents(const fs::path& root) {
  TreeContents contents;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    contents[entry.is_directory() ? name + "/" : name] =
        entry.is_regular_file() ? read_file(entry.path()) : Bytes{};
  }
  return contents;
}

// The first loop finds removed and altered paths, the second the added ones. With a=1, b=2 before
// and a=1, b=3, c=4 after, the result is "b", then "c", each ending in a newline.
std::string changed_paths(const TreeContents& before, const TreeContents& after) {
  std::string changed;
  for (const auto& [name, bytes] : before) {
    const auto now = after.find(name);
    if (now == after.end() || now->second != bytes) changed += name + "\n";
  }
  for (const auto& [name, bytes] : after) {
    if (!before.contains(name)) changed += name + "\n";
  }
  return changed;
}

// The argument must not be absolute, since operator/ would then drop root_ and lead out of the
// tree.
fs::path TempTree::path(std::string_view relative) const {
  fs::path full = root_ / fs::path(relative);
  fs::create_directories(full.parent_path());
  return full;
}

void TempTree::write(std::string_view relative, const Bytes& bytes) const {
  write_file(path(relative), bytes);
}

void TempTree::write_text(std::string_view relative, std::string_view text) const {
  write_file(path(relative), Bytes(text.begin(), text.end()));
}

// Unlike path(), this creates no parent directories, so looking for a file leaves the tree
// unchanged.
Bytes TempTree::read(std::string_view relative) const { return read_file(root_ / relative); }

bool TempTree::exists(std::string_view relative) const { return fs::exists(root_ / relative); }

void TempTree::make_directory(std::string_view relative) const {
  fs::create_directories(root_ / relative);
}

Bytes read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  // One read of the size found first (a file another thread appends to is
  // taken as it stood then), not a byte at a time.
  Bytes bytes(static_cast<size_t>(fs::file_size(path)));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // The file may have shrunk since its size was taken, so the buffer is cut to the bytes that
  // arrived.
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

void write_file(const fs::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream in a failed state, so this check reports it as well.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace qx::testing
