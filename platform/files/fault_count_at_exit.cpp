// Registry of the operation counters that are written out at process exit.
#include "platform/files/fault_count_at_exit.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <utility>
#include <vector>

namespace qx {
namespace {

using Counters = std::vector<std::pair<std::string, std::shared_ptr<uint64_t>>>;

// Never destroyed: the exit handler may run after other static objects are
// gone, and the counters must still be there for it.
Counters& counters() {
  static auto* registry = new Counters;
  return *registry;
}

void write_count(const std::string& path, uint64_t count) {
  const std::string text = std::to_string(count) + "\n";
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return;
  const ssize_t written = write(fd, text.data(), text.size());
  (void)written;  // nobody is left to tell at exit
  close(fd);
}

}  // namespace

std::shared_ptr<uint64_t> count_at_exit(const std::string& path) {
  Counters& registry = counters();
  for (const auto& [registered_path, counter] : registry) {
    if (registered_path == path) return counter;
  }
  if (registry.empty()) std::atexit(write_exit_counts);
  registry.emplace_back(path, std::make_shared<uint64_t>(0));
  return registry.back().second;
}

void write_exit_counts() {
  for (const auto& [path, counter] : counters()) write_count(path, *counter);
}

}  // namespace qx
