// tovask's entry point: the shared main runs the check of /CHECK as plain text,
// or the program in the terminal.
#include "platform/console/program_main.h"
#include "tovask/check/check.h"
#include "tovask/tovask.h"
#include "tovask/usage.h"

int main(int argc, char** argv) {
  return qx::program_main(argc, argv,
                          {.name = "tovask",
                           .usage = qx::tovask::USAGE,
                           .body = qx::tovask::run_tovask,
                           .plain_job = qx::tovask::check_switch_job});
}
