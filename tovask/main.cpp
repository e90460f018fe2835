// tovask's entry point: the shared main runs a job for scripts (/CHECK, /PACK,
// /MOVE, /FIX) as plain text, or the program in the terminal.
#include "platform/console/program_main.h"
#include "tovask/jobs/scripted_jobs.h"
#include "tovask/tovask.h"
#include "tovask/usage.h"

int main(int argc, char** argv) {
  return qx::program_main(argc, argv,
                          {.name = "tovask",
                           .usage = qx::tovask::USAGE,
                           .body = qx::tovask::run_tovask,
                           .plain_job = qx::tovask::run_scripted_job});
}
