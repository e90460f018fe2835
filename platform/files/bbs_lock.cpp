#include "platform/files/bbs_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>

namespace qx {

BbsLock::~BbsLock() {
  if (fd_ >= 0) ::close(fd_);
}

std::string BbsLock::take(const FileSystem& files, std::string_view system_path,
                          std::string_view program) {
  const std::string host =
      files.host_path(std::string(system_path) + std::string(BBS_LOCK_FILE_NAME));
  if (host.empty()) return "nothing: the system directory's drive is not mapped";
  const int fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return "nothing: the lock file cannot be opened";
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    std::array<char, 128> text{};
    const ssize_t got = pread(fd, text.data(), text.size() - 1, 0);
    ::close(fd);
    std::string holder = got > 0 ? std::string(text.data(), static_cast<size_t>(got)) : "";
    while (!holder.empty() && (holder.back() == '\n' || holder.back() == '\r')) holder.pop_back();
    return holder.empty() ? "another program" : holder;
  }
  const std::string holder = std::string(program) + ", process " + std::to_string(getpid()) + "\n";
  // Who holds it is a courtesy to the next program; the lock itself is flock's.
  if (ftruncate(fd, 0) == 0) {
    (void)!pwrite(fd, holder.data(), holder.size(), 0);
  }
  fd_ = fd;
  return {};
}

}  // namespace qx
