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

void flush_directory_that_held(FileSystem& files, std::string_view path) {
  flush_directory(files, path.substr(0, path.rfind('\\') + 1));
}

}  // namespace qx
