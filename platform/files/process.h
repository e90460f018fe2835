// What a program gets from its process: arguments, environment and the file
// services. main() fills it from the real process; tests fill it by hand.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/file_system.h"

namespace qx {

struct Process {
  std::vector<std::string> arguments;  // without the program's own name
  std::map<std::string, std::string, std::less<>> environment;
  FileSystem& files;

  // The variable's value; empty when it is not set.
  std::string env(std::string_view name) const;
  // The first argument; empty when there is none.
  std::string first_argument() const;
};

}  // namespace qx
