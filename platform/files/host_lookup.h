// Small host path helpers: joining a name onto a directory, and the
// directory part of a path.
#pragma once

#include <string>
#include <string_view>

namespace qx {

// "/a/b" + "c" -> "/a/b/c"; "/" + "c" -> "/c".
std::string join_host_path(std::string base, std::string_view name);
// The directory part of a host path ("/a/b/c" -> "/a/b", "/c" -> "/", "c" -> ".").
std::string host_parent(std::string_view host_path);

}  // namespace qx
