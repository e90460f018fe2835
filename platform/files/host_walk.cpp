// Walking components by descriptor, with the owner of every link looked at.
#include "platform/files/host_walk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>

#include "platform/files/directory_pictures.h"
#include "platform/files/dos_name.h"
#include "platform/files/host_lookup.h"

namespace qx {
namespace {

// The kernel's own limit on links in one lookup.
constexpr int MAX_LINKS = 40;

// Root's links and the running user's are the sysop's; the BBS's user can make
// neither, and cannot hard-link one of them where it would lead elsewhere
// (the kernel's protected hard links keep them to their owner).
bool trusted_owner(uid_t owner) { return owner == 0 || owner == geteuid(); }

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

struct Step {
  Held directory;  // null: not reached
  int error = 0;
  PathRefusal refused;
};

Step step_into(const Held& from, const std::string& name, const std::string& host,
               WalkRule rule, int& links_left);

// The link's text, read from the link itself (the descriptor whose owner was
// looked at), so nothing can be swapped in between.
std::optional<std::string> link_text(int link_fd) {
  std::array<char, PATH_MAX> text{};
  const ssize_t length = readlinkat(link_fd, "", text.data(), text.size());
  if (length < 0 || static_cast<size_t>(length) >= text.size()) return std::nullopt;
  return std::string(text.data(), static_cast<size_t>(length));
}

// Where a trusted link leads: its text walked from the link's directory as a
// host path reads ("." and ".." as the sysop wrote them), the links in it
// looked at again.
Step follow_link(const Held& from, std::string_view text, int& links_left) {
  const bool absolute = text.starts_with('/');
  Held at = absolute ? hold_host_directory("/") : from;
  if (!at) return {nullptr, errno, {}};
  while (!text.empty()) {
    const size_t end = text.find('/');
    const std::string piece(text.substr(0, end));
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (piece.empty() || piece == ".") continue;
    if (piece == "..") {
      const int fd = openat(at->fd(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) return {nullptr, errno, {}};
      at = std::make_shared<HeldDirectory>(fd, host_parent(at->host()));
      continue;
    }
    Step next = step_into(at, piece, join_host_path(at->host(), piece), WalkRule::beneath,
                          links_left);
    if (!next.directory) return next;
    at = std::move(next.directory);
  }
  return {std::move(at), 0, {}};
}

Step step_into(const Held& from, const std::string& name, const std::string& host,
               WalkRule rule, int& links_left) {
  if (rule == WalkRule::sysop) {
    const int fd = openat(from->fd(), name.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return {nullptr, errno, {}};
    return {std::make_shared<HeldDirectory>(fd, host), 0, {}};
  }
  const int fd = openat(from->fd(), name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {nullptr, errno, {}};
  struct stat info {};
  if (fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return {nullptr, error, {}};
  }
  if (S_ISDIR(info.st_mode)) return {std::make_shared<HeldDirectory>(fd, host), 0, {}};
  const bool link = S_ISLNK(info.st_mode);
  if (!link || !trusted_owner(info.st_uid) || --links_left < 0) {
    ::close(fd);
    if (!link) return {nullptr, ENOTDIR, {}};
    if (links_left < 0) return {nullptr, ELOOP, {}};
    return {nullptr, 0, {PathRefusal::Kind::foreign_link, host, info.st_uid}};
  }
  const std::optional<std::string> text = link_text(fd);
  ::close(fd);
  if (!text) return {nullptr, ENOENT, {}};
  Step followed = follow_link(from, *text, links_left);
  if (!followed.directory) return followed;
  // Named by the link, as the sysop sees it.
  const int copy = fcntl(followed.directory->fd(), F_DUPFD_CLOEXEC, 0);
  if (copy < 0) return {nullptr, errno, {}};
  return {std::make_shared<HeldDirectory>(copy, host), 0, {}};
}

}  // namespace

HeldDirectory::~HeldDirectory() { ::close(fd_); }

int HeldDirectory::open_for_reading() const {
  return openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

Held hold_host_directory(const std::string& host) {
  const int fd = ::open(host.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  return std::make_shared<HeldDirectory>(fd, host);
}

std::string PathRefusal::reason() const {
  switch (kind) {
    case Kind::none:
      break;
    case Kind::dot_component:
      return "a . or .. in the path";
    case Kind::odd_component:
      return "a NUL byte in the path";
    case Kind::foreign_link:
      return host + " is a link of user " + std::to_string(owner);
  }
  return {};
}

std::optional<std::string> find_case_blind_in(const HeldDirectory& directory,
                                              std::string_view name) {
  const std::string exact(name);
  struct stat info {};
  if (fstatat(directory.fd(), exact.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return exact;
  const int fd = directory.open_for_reading();
  if (fd < 0) return std::nullopt;
  const std::unique_ptr<DIR, DirCloser> dir(fdopendir(fd));
  if (!dir) {
    ::close(fd);
    return std::nullopt;
  }
  std::optional<std::string> best;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view candidate = entry->d_name;
    if (candidate == "." || candidate == "..") continue;
    if (equal_case_blind(candidate, name) && (!best || candidate < *best)) {
      best = std::string(candidate);
    }
  }
  return best;
}

Walked walk_components(Held start, std::string start_host,
                       const std::vector<std::string>& components, WalkRule rule,
                       DirectoryPictures* pictures) {
  Walked walked;
  walked.found = start != nullptr;
  walked.error = start ? 0 : ENOENT;
  walked.host = std::move(start_host);
  walked.directory = std::move(start);
  int links_left = MAX_LINKS;
  for (const std::string& component : components) {
    if (walked.found) {
      const HeldDirectory& here = *walked.directory;
      const std::optional<std::string> on_disk =
          pictures ? pictures->find(here, component) : find_case_blind_in(here, component);
      walked.host = join_host_path(std::move(walked.host), on_disk ? *on_disk : component);
      if (!on_disk) {
        walked.found = false;
        walked.error = ENOENT;
        continue;
      }
      Step step = step_into(walked.directory, *on_disk, walked.host, rule, links_left);
      if (step.refused) return {nullptr, walked.host, false, 0, std::move(step.refused)};
      if (step.directory) {
        walked.directory = std::move(step.directory);
      } else {
        walked.found = false;
        walked.error = step.error;
      }
      continue;
    }
    walked.host = join_host_path(std::move(walked.host), component);
  }
  return walked;
}

}  // namespace qx
