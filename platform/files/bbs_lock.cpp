#include "platform/files/bbs_lock.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>

namespace qx {
namespace {

constexpr std::string_view PROCESS_WORD = ", process ";
constexpr std::string_view UNKNOWN_HOLDER = "another program";

LockRefusal cannot_open(const std::string& host, int error_number, std::string_view reason) {
  return {LockRefusal::Kind::cannot_open, host + " (" + std::string(reason) + ")",
          dos_code_from_errno(error_number)};
}

// A link in place of the lock file is never followed: the sysop runs the
// programs as root, and the lock file is written.
LockRefusal open_failure(const std::string& host, int error_number) {
  if (error_number == ELOOP) return cannot_open(host, EACCES, "it is a link");
  return cannot_open(host, error_number, std::strerror(error_number));
}

// "<program>, process <pid>" when the file says so and that process lives;
// else the text says nothing to be trusted.
std::string holder_named_in(int fd) {
  std::array<char, 128> text{};
  const ssize_t got = pread(fd, text.data(), text.size() - 1, 0);
  if (got <= 0) return std::string(UNKNOWN_HOLDER);
  std::string holder(text.data(), static_cast<size_t>(got));
  if (holder.back() != '\n') return std::string(UNKNOWN_HOLDER);
  holder.pop_back();
  const size_t at = holder.rfind(PROCESS_WORD);
  if (at == std::string::npos || at == 0) return std::string(UNKNOWN_HOLDER);
  const char* first = holder.data() + at + PROCESS_WORD.size();
  const char* last = holder.data() + holder.size();
  pid_t pid = 0;
  const auto [end, error] = std::from_chars(first, last, pid);
  if (error != std::errc() || end != last || pid <= 0) return std::string(UNKNOWN_HOLDER);
  if (kill(pid, 0) != 0 && errno != EPERM) return std::string(UNKNOWN_HOLDER);
  return holder;
}

}  // namespace

BbsLock::~BbsLock() {
  if (fd_ < 0) return;
  // Emptied while still held, so no later reader takes this name for a holder.
  (void)!ftruncate(fd_, 0);
  ::close(fd_);
}

LockRefusal BbsLock::take(const FileSystem& files, std::string_view system_path,
                          std::string_view program) {
  const std::string dos_path = std::string(system_path) + std::string(BBS_LOCK_FILE_NAME);
  const std::string host = files.host_path(dos_path);
  if (host.empty()) {
    const std::string refused = files.refusal(dos_path);
    return cannot_open(dos_path, ENOTDIR, refused.empty() ? "its drive is not mapped" : refused);
  }
  const int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  if (fd < 0) return open_failure(host, errno);
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return cannot_open(host, EACCES, "it is not a regular file");
  }
  // The holder's name is written into it: under another name too (a planted
  // hard link to FILES.QX) that would write through to that file.
  if (info.st_nlink > 1) {
    ::close(fd);
    return cannot_open(host, EACCES, "it has other names (a hard link)");
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    std::string holder = holder_named_in(fd);
    ::close(fd);
    return {LockRefusal::Kind::held, std::move(holder), DOS_OK};
  }
  const std::string holder =
      std::string(program) + std::string(PROCESS_WORD) + std::to_string(getpid()) + "\n";
  // Who holds it is a courtesy to the next program; the lock itself is flock's.
  // Every holder empties the file before it lets go, so only one that ended
  // without doing so (a crash, a power cut) leaves a text to cut: cutting an
  // empty file still costs the file system a journal entry.
  if (fstat(fd, &info) == 0 && (info.st_size == 0 || ftruncate(fd, 0) == 0)) {
    (void)!pwrite(fd, holder.data(), holder.size(), 0);
  }
  fd_ = fd;
  return {};
}

}  // namespace qx
