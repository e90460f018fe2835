// Closing and flushing as steps that end the program when they fail.
#include "platform/files/checked_steps.h"

#include <string>

#include "platform/files/run_time_error.h"

namespace qx {

void close_checked(DosFile& file) {
  check(file.close(), "close", file.dos_path());
}

void flush_directory(FileSystem& files, std::string_view path) {
  check(files.sync_directory(path), "flush", path);
}

}  // namespace qx
