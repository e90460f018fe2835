// The pallidor program: the shared main around run_pallidor.
#include "pallidor/pallidor.h"
#include "pallidor/usage.h"
#include "platform/console/program_main.h"

int main(int argc, char** argv) {
  return qx::program_main(
      argc, argv,
      {.name = "pallidor", .usage = qx::pallidor::USAGE, .body = qx::pallidor::run_pallidor});
}
