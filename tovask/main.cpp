// tovask's entry point: the shared main runs a job for scripts (/CHECK, /PACK,
// /MOVE, /FIX, and /LIST without a terminal) as plain text, or the program in
// the terminal.
#include "common/setting_advice.h"
#include "platform/console/program_main.h"
#include "tovask/jobs/command_line.h"
#include "tovask/jobs/scripted_jobs.h"
#include "tovask/tovask.h"
#include "tovask/usage.h"

int main(int argc, char** argv) {
  return qx::program_main(argc, argv,
                          {.name = "tovask",
                           .help = qx::tovask::HELP,
                           .body = qx::tovask::run_tovask,
                           .plain_job = qx::tovask::run_scripted_job,
                           .check_arguments = qx::tovask::refuse_command_line,
                           .advice = qx::setting_advice});
}
