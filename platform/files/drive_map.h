// Drive letters to host directories: QX_DRIVES="C=/srv/bbs/c;D=/mnt/cdrom".
// D:\FILES\A.ZIP becomes /mnt/cdrom/FILES/A.ZIP. A path starting with "/" is a
// host path and stands as it is; a path without a drive is relative to the
// current directory; "\X" is X at the root of the current drive (the drive whose
// host directory holds the current directory, else C:).
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace qx {

class DriveMap {
 public:
  DriveMap() = default;
  // Parses "C=/srv/bbs/c;D=/mnt/cdrom"; letters in either case; later entries win.
  static DriveMap parse(std::string_view text);
  // The QX_DRIVES text that parses to this map: the mapped drives in order.
  std::string text() const;

  void set(char letter, std::string host_directory);
  // The host directory of a drive letter (either case); empty when unmapped.
  const std::string& root(char letter) const;
  // True when the drive is mapped and its directory is host_directory or
  // holds it.
  bool holds(char letter, std::string_view host_directory) const;
  // The drive whose host directory holds the host directory given (the deepest
  // one when several do), else 'C'.
  char drive_of(std::string_view host_directory) const;

 private:
  std::array<std::string, 26> roots_{};
};

}  // namespace qx
