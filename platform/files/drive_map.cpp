// Drive letters to host directories, from QX_DRIVES.
#include "platform/files/drive_map.h"

#include <optional>

namespace qx {
namespace {

std::optional<size_t> drive_index(char letter) {
  if (letter >= 'A' && letter <= 'Z') return static_cast<size_t>(letter - 'A');
  if (letter >= 'a' && letter <= 'z') return static_cast<size_t>(letter - 'a');
  return std::nullopt;
}

// "/srv/bbs/c/" and "/srv/bbs/c" name the same drive; "/" stays "/".
std::string without_trailing_slashes(std::string directory) {
  while (directory.size() > 1 && directory.back() == '/') directory.pop_back();
  return directory;
}

bool root_holds(std::string_view root, std::string_view host_directory) {
  if (root.empty() || !host_directory.starts_with(root)) return false;
  if (host_directory.size() == root.size() || root == "/") return true;
  return host_directory[root.size()] == '/';
}

}  // namespace

DriveMap DriveMap::parse(std::string_view text) {
  DriveMap map;
  while (!text.empty()) {
    const size_t end = text.find(';');
    const std::string_view entry = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // An entry that is not "L=directory" names no drive and is passed over.
    if (entry.size() >= 2 && entry[1] == '=' && drive_index(entry[0])) {
      map.set(entry[0], std::string(entry.substr(2)));
    }
  }
  return map;
}

std::string DriveMap::text() const {
  std::string text;
  for (size_t i = 0; i < roots_.size(); ++i) {
    if (roots_[i].empty()) continue;
    if (!text.empty()) text += ';';
    text.append(1, static_cast<char>('A' + i)).append("=").append(roots_[i]);
  }
  return text;
}

void DriveMap::set(char letter, std::string host_directory) {
  if (const auto index = drive_index(letter)) {
    roots_[*index] = without_trailing_slashes(std::move(host_directory));
  }
}

const std::string& DriveMap::root(char letter) const {
  static const std::string UNMAPPED;
  const auto index = drive_index(letter);
  return index ? roots_[*index] : UNMAPPED;
}

bool DriveMap::holds(char letter, std::string_view host_directory) const {
  return root_holds(root(letter), host_directory);
}

char DriveMap::drive_of(std::string_view host_directory) const {
  // The deepest root that holds the directory: with C=/srv and D=/srv/d, a
  // directory under /srv/d is on D.
  char best = 'C';
  size_t best_length = 0;
  for (size_t i = 0; i < roots_.size(); ++i) {
    if (root_holds(roots_[i], host_directory) && roots_[i].size() > best_length) {
      best = static_cast<char>('A' + i);
      best_length = roots_[i].size();
    }
  }
  return best;
}

}  // namespace qx
