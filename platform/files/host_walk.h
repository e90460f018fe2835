// Walking a path by descriptor, one component at a time, from a directory
// held open: what the kernel is handed is always one name in a directory the
// program holds, never a path it would look up on its own. So a link that the
// BBS's user plants on the way, or a directory swapped for one between a check
// and its use, cannot lead an operation out of the BBS.
//
// Two rules. The sysop's own settings (a host path in QX or QX_DRIVES, the
// current directory) follow every link: they are the sysop's choice. A path on
// a drive ("C:\FILES\UPLOADS\", as every path read from a data file is) stays
// beneath the drive's directory: a "." or ".." component is refused, and a
// symbolic link on the way is followed only when root or the running user owns
// it (the sysop's link to another disk), never one that somebody else made.
// What a trusted link says is walked the same way, so a link of another owner
// behind it is refused too.
#pragma once

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/dos_error.h"

namespace qx {

class DirectoryPictures;

// A directory held open (O_PATH) and the host path it was reached by. Every
// operation goes through the descriptor; the path names it in messages, the
// directory pictures and the power-cut log.
class HeldDirectory {
 public:
  HeldDirectory(int fd, std::string host) : fd_(fd), host_(std::move(host)) {}
  ~HeldDirectory();
  HeldDirectory(const HeldDirectory&) = delete;
  HeldDirectory& operator=(const HeldDirectory&) = delete;

  int fd() const { return fd_; }
  const std::string& host() const { return host_; }
  // A descriptor for reading the entries or flushing them (O_PATH can do
  // neither), which the caller closes; -1 with errno set when it fails.
  int open_for_reading() const;

 private:
  int fd_;
  std::string host_;
};

using Held = std::shared_ptr<const HeldDirectory>;

// The host directory opened by its path: for the sysop's own starting points
// only (a drive's directory, the current directory, "/"). Null when it fails.
Held hold_host_directory(const std::string& host);

// Why a path on a drive is not taken.
struct PathRefusal {
  enum class Kind {
    none,
    dot_component,  // "." or ".." in the path
    odd_component,  // a NUL byte, which the kernel would cut the name at
    foreign_link,   // a link owned by neither root nor the running user
  };
  Kind kind = Kind::none;
  std::string host;  // the link, for foreign_link
  uid_t owner = 0;   // its owner
  explicit operator bool() const { return kind != Kind::none; }
  // In words, for a message: "..\ or .\ in the path", "<host> is a link of user 1001".
  std::string reason() const;
};

enum class WalkRule { sysop, beneath };

struct Walked {
  Held directory;    // the last directory reached; null when refused
  std::string host;  // the components as on disk where found, the rest as spelled
  bool found = false;  // every component reached: `directory` is the whole path
  int error = 0;       // why the first component not reached was not (errno)
  PathRefusal refused;
};

// A name in a directory held open: where an operation on a path acts.
struct Location {
  Held directory;    // null: the directory is missing, or the path refused
  std::string name;  // the entry, as on disk where found, else as spelled
  std::string host;  // the host path; empty when the drive is unmapped or refused
  DosCode unreached = DOS_PATH_NOT_FOUND;  // the code when directory is null
  PathRefusal refused;
  int fd() const { return directory->fd(); }
};

// The components walked from `start`, the directory at host path
// `start_host` (null when it could not be opened), each found case-blind (in
// the pictures when given).
Walked walk_components(Held start, std::string start_host,
                       const std::vector<std::string>& components, WalkRule rule,
                       DirectoryPictures* pictures);

// The name in the directory that matches `name` case-blind, as
// find_case_blind finds it; nullopt when none does (or it cannot be read).
std::optional<std::string> find_case_blind_in(const HeldDirectory& directory, std::string_view name);

}  // namespace qx
