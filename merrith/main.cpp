// merrith's entry point: the shared main runs the program in the terminal.
#include "common/setting_advice.h"
#include "merrith/merrith.h"
#include "merrith/usage.h"
#include "platform/console/program_main.h"

int main(int argc, char** argv) {
  return qx::program_main(argc, argv,
                          {.name = "merrith",
                           .help = qx::merrith::HELP,
                           .body = qx::merrith::run_merrith,
                           .advice = qx::setting_advice});
}
