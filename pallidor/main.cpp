// The pallidor program: the shared main around run_pallidor.
#include "common/setting_advice.h"
#include "pallidor/pallidor.h"
#include "pallidor/usage.h"
#include "platform/console/program_main.h"

// Hands name, help text, body and setting advice to program_main, and returns its result as the
// exit code; no other work happens here.
int main(int argc, char** argv) {
  return qx::program_main(argc, argv,
                          {.name = "pallidor",
                           .help = qx::pallidor::HELP,
                           .body = qx::pallidor::run_pallidor,
                           .advice = qx::setting_advice});
}
