#include "tests/support/child_run.h"

#include <sys/wait.h>
#include <unistd.h>

namespace qx::testing {

int exit_code_in_child(const std::function<int()>& body, int thrown_code) {
  const pid_t child = fork();
  if (child == 0) {
    int code = thrown_code;
    try {
      code = body();
    } catch (...) {
      code = thrown_code;
    }
    // Straight out: no destructors or atexit work of the test process twice.
    _exit(code);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qx::testing
