// What every tovask job that reads or writes the BBS needs, with a screen or
// without one: the file services, the Quorvex system directory, and the file
// database's working storage.
#pragma once

#include <string>
#include <string_view>

#include "common/file_database.h"
#include "platform/files/process.h"

namespace qx::tovask {

// The longest path the program keeps: the system directory, the file base
// path and the area paths are cut to it.
inline constexpr size_t PATH_CAPACITY = 79;

struct BbsFiles {
  explicit BbsFiles(Process& process_in) : process(process_in), db(process_in.files, {}) {}

  Process& process;
  std::string system_path;  // QX with a backslash
  // The file base path (from CONFIG.QX) and the working storage of the record
  // operations; its 32000-byte description_buffer is also the copy's block buffer.
  FileDatabase db;

  FileSystem& files() { return process.files; }
  // A file of the Quorvex system directory, such as FILES.QX.
  std::string system_file(std::string_view name) const { return system_path + std::string(name); }
};

}  // namespace qx::tovask
