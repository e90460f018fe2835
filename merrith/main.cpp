// merrith's entry point: the shared main runs the program in the terminal.
#include "merrith/merrith.h"
#include "merrith/usage.h"
#include "platform/console/program_main.h"

int main(int argc, char** argv) {
  return qx::program_main(
      argc, argv,
      {.name = "merrith", .usage = qx::merrith::USAGE, .body = qx::merrith::run_merrith});
}
