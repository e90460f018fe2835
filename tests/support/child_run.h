// A run in a forked child, for the sweeps that let a fault plan end the
// process in the middle of a job: the test process goes on to look at what
// the child left on disk.
#pragma once

#include <functional>

namespace qx::testing {

// The exit code of a child that runs `body` and exits with what it returns;
// `thrown_code` when something is thrown out of it; -1 when the child did not
// exit by itself (a signal).
int exit_code_in_child(const std::function<int()>& body, int thrown_code);

}  // namespace qx::testing
