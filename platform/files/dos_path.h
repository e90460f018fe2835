// The pieces of a path as a program spells it: where it starts (a host root,
// a drive's root, a drive's current directory, or the current directory) and
// its components, with "." dropped and ".." applied; and a directory path made
// ready for a name to follow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qx {

struct DosPath {
  enum class Start {
    host_root,          // "/srv/bbs/c/QX": a host path
    drive_root,         // "C:\QX", or "\QX" on the current drive (drive = 0)
    drive_current,      // "C:QX": the current directory when C is current, else C's root
    current_directory,  // "QX\FILES.QX"
  };
  Start start = Start::current_directory;
  char drive = 0;  // upper-case letter, 0 for "the current drive", NO_SUCH_DRIVE
  std::vector<std::string> components;
  // ".." steps that reached above the current directory of a relative path.
  // Anywhere else ".." stops at the start (a drive's root, or "/"), so a path
  // on a drive never leaves that drive's directory.
  int parent_steps = 0;
  // A "." or ".." was among the components. On a drive that refuses the
  // path (host_walk.h); the sysop's host and relative paths apply them.
  bool dot_component = false;
};

// A directory path takes an appended backslash, so that a name can follow it:
// one is added when the text does not end in one, and the result is cut to the
// capacity of the counted string that holds it; an empty text gives "\".
std::string with_trailing_backslash(std::string text, size_t capacity = std::string::npos);

// A path read from a data file names its drive ("C:\FILES\"): without one it
// would stand for a host path or the current directory, which a record must
// never reach. The drive may still be missing; that is for the caller to see.
bool names_a_drive(std::string_view path);

// The drive a path names with "?:" ("?:\FDB\"): no drive map holds it, so
// every file on it is as on a missing drive (any other character that is no
// letter before a colon is a name, "1:X" a file in the current directory).
inline constexpr char NO_SUCH_DRIVE = '?';

// A directory path read from a data file, ready for the names that follow it:
// as it stands when it names its drive, else on NO_SUCH_DRIVE ("/etc/" gives
// "?:/etc/"), so that nothing under it is found and nothing is written there,
// and a message shows the path as the data file gave it.
std::string on_named_drive(std::string path);

// "\" and "/" both separate components; empty components are ignored, and
// trailing dots of a name are dropped as DOS drops them ("README." is README).
DosPath parse_dos_path(std::string_view path);

}  // namespace qx
