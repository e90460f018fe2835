// CPU time a program spends while it waits for a key in a real pseudo-terminal:
// the probe waits by polling key_pressed(), the way the programs' key loops
// do. Runs for the seconds given (default 10) and reports the figure for 10 s.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tests/e2e/terminal_session.h"

namespace {

// The process's CPU time so far, in ms, from the scheduler's nanosecond count.
double cpu_ms(pid_t pid) {
  std::ifstream stats("/proc/" + std::to_string(pid) + "/schedstat");
  double nanoseconds = -1;
  stats >> nanoseconds;
  return nanoseconds / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = argc > 1 ? std::atof(argv[1]) : 10.0;
  qx::e2e::TerminalSession session(CONSOLE_PROBE_PATH, qx::e2e::SessionOptions().args({"wait"}));
  if (!session.wait_for("Waiting")) {
    std::fprintf(stderr, "the probe did not start\n%s", session.dump().c_str());
    return 1;
  }
  session.settle(50);
  const double start_up = cpu_ms(session.pid());
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double waited = cpu_ms(session.pid()) - start_up;
  session.type("x");
  if (start_up < 0 || session.exit_code() != 0) {
    std::fprintf(stderr, "the probe did not run as expected\n");
    return 1;
  }
  std::printf(
      "CPU while waiting for a key: %.3f ms in %.1f s = %.3f ms per 10 s "
      "(target under 10 ms; start-up before the wait: %.1f ms)\n",
      waited, seconds, waited * 10.0 / seconds, start_up);
  return 0;
}
