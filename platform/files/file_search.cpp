// The outcomes of a directory search: names, nothing, or a failure.
#include "platform/files/file_search.h"

#include "platform/files/run_time_error.h"

namespace qx {

DosResult<std::vector<std::string>> names_matching(FileSystem& files, std::string_view pattern,
                                                   uint8_t attribute_mask) {
  DosResult<std::vector<std::string>> found = files.find_names(pattern, attribute_mask);
  if (found.code == DOS_NO_MORE_FILES) found.code = DOS_OK;
  return found;
}

namespace {

// Nothing there at all is an answer; any other failure stops the run.
void stop_unless_missing(DosCode code, std::string_view pattern) {
  if (code == DOS_FILE_NOT_FOUND || code == DOS_PATH_NOT_FOUND) return;
  throw RunTimeError{code, "find " + std::string(pattern)};
}

}  // namespace

std::vector<std::string> names_found(FileSystem& files, std::string_view pattern) {
  DosResult<std::vector<std::string>> found = names_matching(files, pattern, ATTR_ANY_FILE);
  if (found.ok()) return std::move(found.value);
  stop_unless_missing(found.code, pattern);
  return {};
}

bool name_exists(FileSystem& files, std::string_view path) {
  return !names_found(files, path).empty();
}

bool name_taken(FileSystem& files, std::string_view path) {
  const DosResult<bool> taken = files.entry_exists(path);
  if (taken.ok()) return taken.value;
  stop_unless_missing(taken.code, path);
  return false;
}

}  // namespace qx
