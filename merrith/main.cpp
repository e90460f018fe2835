// merrith's entry point: the shared main runs the program in the terminal.
#include "merrith/merrith.h"
#include "platform/program_main.h"

int main(int argc, char** argv) {
  return qx::program_main(argc, argv, qx::merrith::run_merrith);
}
