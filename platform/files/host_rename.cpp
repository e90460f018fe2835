// Rename that never replaces an existing name.
#include "platform/files/host_rename.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qx {

int rename_no_replace(int from_directory, const char* from, int to_directory, const char* to) {
  if (renameat2(from_directory, from, to_directory, to, RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  // Some file systems (and old kernels) do not know the flag.
  if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) {
    return link_then_unlink(from_directory, from, to_directory, to);
  }
  return error;
}

int rename_no_replace(const std::string& from, const std::string& to) {
  return rename_no_replace(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
}

int link_then_unlink(int from_directory, const char* from, int to_directory, const char* to) {
  if (linkat(from_directory, from, to_directory, to, 0) != 0) return errno;
  if (unlinkat(from_directory, from, 0) != 0) {
    const int error = errno;
    // Do not leave the file under two names.
    unlinkat(to_directory, to, 0);
    return error;
  }
  return 0;
}

int link_then_unlink(const std::string& from, const std::string& to) {
  return link_then_unlink(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str());
}

}  // namespace qx
