// Directory searches that tell finding nothing apart from failing. DOS answers
// a search that matches nothing with "no more files" (18), and one in a file or
// directory that is not there with "file not found" or "path not found"; a step
// that takes any other failed search for a missing file could overwrite or lose
// what it did not see.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"

namespace qx {

// The names a search finds; a search that matches nothing is DOS_OK with no
// names, so a code left is a real failure (a missing directory among them).
DosResult<std::vector<std::string>> names_matching(FileSystem& files, std::string_view pattern,
                                                   uint8_t attribute_mask);

// The names a search for the pattern finds, allowing every attribute; none when
// the file or its directory is not there. Any other failure is a run-time stop
// ("find <pattern>"). The pattern is searched whole: a search cut short could
// miss a directory and take its files for missing.
std::vector<std::string> names_found(FileSystem& files, std::string_view pattern);

// True when names_found finds an entry for the path.
bool name_exists(FileSystem& files, std::string_view path);

// True when anything holds the name, a link that leads nowhere included: a
// name that a new file must not take. Failures stop as names_found's do.
bool name_taken(FileSystem& files, std::string_view path);

}  // namespace qx
