// Process: the environment and arguments a program reads.
#include "platform/files/process.h"

namespace qx {

std::string Process::env(std::string_view name) const {
  const auto found = environment.find(name);
  return found == environment.end() ? std::string{} : found->second;
}

std::string Process::first_argument() const { return arguments.empty() ? std::string{} : arguments.front(); }

}  // namespace qx
