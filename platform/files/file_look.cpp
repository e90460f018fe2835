// Looks at files: through an open file (fstat) or by name (lstat, never
// through a link, as open never follows one).
#include "platform/files/file_look.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/files/file_system.h"
#include "platform/files/host_lookup.h"

namespace qx {
namespace {

constexpr int64_t NANOSECONDS = 1'000'000'000;
// A tick of the clock that stamps file times, on a kernel of the fewest
// ticks a second (100), and a little more.
constexpr int64_t TICK_NANOSECONDS = 11'000'000;

int64_t nanoseconds_of(const timespec& time) {
  return static_cast<int64_t>(time.tv_sec) * NANOSECONDS + time.tv_nsec;
}

FileLook look_of(const struct stat& info) {
  return {static_cast<uint64_t>(info.st_size), info.st_mtim, info.st_ctim, info.st_dev,
          info.st_ino, static_cast<uint32_t>(info.st_mode & 07777)};
}

}  // namespace

timespec FileLook::settles_at() const {
  const bool whole_seconds = modified.tv_nsec == 0 && changed.tv_nsec == 0;
  const int64_t tick = whole_seconds ? 2 * NANOSECONDS : TICK_NANOSECONDS;
  const int64_t at = std::max(nanoseconds_of(modified), nanoseconds_of(changed)) + tick;
  return {static_cast<time_t>(at / NANOSECONDS), static_cast<long>(at % NANOSECONDS)};
}

timespec file_clock_now() {
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  return now;
}

DosResult<FileLook> DosFile::look() {
  if (const DosCode code = begin_operation()) return {code, {}};
  struct stat info {};
  if (fstat(fd_, &info) != 0) return {dos_code_from_errno(errno), {}};
  return {DOS_OK, look_of(info)};
}

DosResult<FileLook> FileSystem::look(std::string_view path) {
  if (const DosCode fault = fault_point()) return {fault, {}};
  const Location at = locate(path);
  if (!at.directory) return {at.unreached, {}};
  struct stat info {};
  if (fstatat(at.fd(), at.name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
    return {dos_code_from_errno(errno), {}};
  }
  return {DOS_OK, look_of(info)};
}

}  // namespace qx
