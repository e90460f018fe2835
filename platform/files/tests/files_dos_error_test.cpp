// The errno table: every host failure the file layer can meet gets the DOS
// code a DOS program would have seen.
#include <gtest/gtest.h>

#include <cerrno>

#include "platform/files/dos_error.h"
#include "platform/files/run_time_error.h"

namespace qx {
namespace {

TEST(DosErrorTest, MapsErrnoValuesOntoDosCodes) {
  struct Case {
    int error_number;
    DosCode code;
  } cases[] = {
      {0, DOS_OK},
      {ENOENT, DOS_FILE_NOT_FOUND},
      {ENOTDIR, DOS_PATH_NOT_FOUND},
      {ENAMETOOLONG, DOS_PATH_NOT_FOUND},
      {ELOOP, DOS_PATH_NOT_FOUND},
      {EMFILE, DOS_TOO_MANY_OPEN_FILES},
      {ENFILE, DOS_TOO_MANY_OPEN_FILES},
      {EACCES, DOS_ACCESS_DENIED},
      {EPERM, DOS_ACCESS_DENIED},
      {EROFS, DOS_ACCESS_DENIED},
      {EISDIR, DOS_ACCESS_DENIED},
      {EEXIST, DOS_ACCESS_DENIED},
      {ENOTEMPTY, DOS_ACCESS_DENIED},
      {EBUSY, DOS_ACCESS_DENIED},
      {EXDEV, DOS_NOT_SAME_DEVICE},
      {ENOSPC, DOS_DISK_WRITE_ERROR},
      {EIO, DOS_DISK_WRITE_ERROR},
      {EFBIG, DOS_DISK_WRITE_ERROR},
      {EDQUOT, DOS_DISK_WRITE_ERROR},
      {EBADF, DOS_FILE_NOT_OPEN},
      {EPROTO, DOS_ACCESS_DENIED},  // anything unknown is refused, never success
  };
  for (const Case& c : cases) EXPECT_EQ(dos_code_from_errno(c.error_number), c.code) << c.error_number;
}

TEST(RunTimeErrorTest, ChecksAndWritesTheStopLine) {
  EXPECT_NO_THROW(check(DOS_OK, "read FILES.QX"));
  try {
    check(DOS_READ_PAST_END, "read FILES.QX");
    FAIL() << "no stop";
  } catch (const RunTimeError& error) {
    EXPECT_EQ(error.code, DOS_READ_PAST_END);
    EXPECT_EQ(run_time_error_line(error), "Runtime error 100 at read FILES.QX");
  }
}

}  // namespace
}  // namespace qx
