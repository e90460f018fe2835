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

std::vector<std::string> names_found(FileSystem& files, std::string_view pattern) {
  DosResult<std::vector<std::string>> found = names_matching(files, pattern, ATTR_ANY_FILE);
  if (found.ok()) return std::move(found.value);
  if (found.code == DOS_FILE_NOT_FOUND || found.code == DOS_PATH_NOT_FOUND) return {};
  throw RunTimeError{found.code, "find " + std::string(pattern)};
}

bool name_exists(FileSystem& files, std::string_view path) {
  return !names_found(files, path).empty();
}

}  // namespace qx
