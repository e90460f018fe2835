// Finding host names without regard to case, as DOS finds them: an exact match
// first, else the first match in byte order. Directories are read afresh on
// every lookup, so a file another program made a moment ago is found.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/directory_pictures.h"
#include "platform/files/dos_error.h"

namespace qx {

// The name in directory that matches name case-blind; nullopt when none does
// (or the directory cannot be read).
std::optional<std::string> find_case_blind(const std::string& directory, std::string_view name);

// base joined with the components, each existing component replaced by the
// name it has on disk; from the first missing one on, components stay as
// spelled. With pictures, directories are looked up in them instead of read.
std::string resolve_components(std::string base, const std::vector<std::string>& components,
                               DirectoryPictures* pictures = nullptr);
// As resolve_components, also telling whether every component was found (a
// name below the result is then looked up, else it stays as spelled).
DirectoryPictures::Resolved resolve_directory(std::string base,
                                              const std::vector<std::string>& components,
                                              DirectoryPictures* pictures);

// "/a/b" + "c" -> "/a/b/c"; "/" + "c" -> "/c".
std::string join_host_path(std::string base, std::string_view name);
// The directory part of a host path ("/a/b/c" -> "/a/b", "/c" -> "/", "c" -> ".").
std::string host_parent(std::string_view host_path);

// The DOS code for a host path that does not exist: 2 when its directory
// exists, 3 when the directory is missing too.
DosCode missing_code(const std::string& host_path);
// The DOS code of a failed call on host_path: missing_code for ENOENT, else
// the errno table.
DosCode failure_code(int error_number, const std::string& host_path);

}  // namespace qx
