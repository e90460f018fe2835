// The one table from host errno values to DOS error codes.
#include "platform/files/dos_error.h"

#include <cerrno>

namespace qx {

// Folds many host causes into few DOS codes, so the errno cannot be recovered from the result; a
// caller that needs the exact cause must look at errno first.
DosCode dos_code_from_errno(int error_number) {
  switch (error_number) {
    case 0:
      return DOS_OK;
    case ENOENT:
      return DOS_FILE_NOT_FOUND;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
      return DOS_PATH_NOT_FOUND;
    case EMFILE:
    case ENFILE:
      return DOS_TOO_MANY_OPEN_FILES;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ENOTEMPTY:
    case EBUSY:
    case ETXTBSY:
      return DOS_ACCESS_DENIED;
    case EXDEV:
      return DOS_NOT_SAME_DEVICE;
    case ENOSPC:
    // EIO gives the disk write code even when a read failed.
    case EIO:
    case EFBIG:
    case EDQUOT:
      return DOS_DISK_WRITE_ERROR;
    case EBADF:
      return DOS_FILE_NOT_OPEN;
    default:
      return DOS_ACCESS_DENIED;
  }
}

}  // namespace qx
