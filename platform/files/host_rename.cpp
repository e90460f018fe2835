// Rename that never replaces an existing name.
#include "platform/files/host_rename.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qx {

int rename_no_replace(const std::string& from, const std::string& to) {
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
  const int error = errno;
  // Some file systems (and old kernels) do not know the flag.
  if (error == EINVAL || error == ENOSYS || error == EOPNOTSUPP) return link_then_unlink(from, to);
  return error;
}

int link_then_unlink(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) != 0) return errno;
  if (unlink(from.c_str()) != 0) {
    const int error = errno;
    // Do not leave the file under two names.
    unlink(to.c_str());
    return error;
  }
  return 0;
}

}  // namespace qx
