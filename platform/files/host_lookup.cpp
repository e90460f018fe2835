// Small host path helpers.
#include "platform/files/host_lookup.h"

namespace qx {

std::string join_host_path(std::string base, std::string_view name) {
  // An empty base gives the name alone; a slash before it would make it absolute.
  if (base.empty()) return std::string(name);
  if (base.back() != '/') base += '/';
  base += name;
  return base;
}

// Trailing slashes are dropped first, so "/a/b/" gives "/a", and "/" stays its own parent.
std::string host_parent(std::string_view host_path) {
  while (host_path.size() > 1 && host_path.back() == '/') host_path.remove_suffix(1);
  const size_t slash = host_path.rfind('/');
  if (slash == std::string_view::npos) return ".";
  if (slash == 0) return "/";
  return std::string(host_path.substr(0, slash));
}

}  // namespace qx
