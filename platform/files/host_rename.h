// Renaming without ever replacing: Linux rename() silently destroys an existing
// target, DOS refuses. Both calls return 0 or an errno value; the names are
// relative to the directory descriptors (AT_FDCWD for plain paths).
#pragma once

#include <string>

namespace qx {

// renameat2(RENAME_NOREPLACE); where the file system does not support it,
// link_then_unlink.
int rename_no_replace(int from_directory, const char* from, int to_directory, const char* to);
int rename_no_replace(const std::string& from, const std::string& to);

// The portable form: link the new name (which fails when it exists), then
// unlink the old one. Files only; a directory cannot be linked.
int link_then_unlink(int from_directory, const char* from, int to_directory, const char* to);
int link_then_unlink(const std::string& from, const std::string& to);

}  // namespace qx
