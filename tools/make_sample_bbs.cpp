// make-sample-bbs DIR: writes the sample BBS under DIR and prints the settings
// that point the programs at it.
#include <iostream>

#include "platform/files/run_time_error.h"
#include "tools/sample_bbs.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make-sample-bbs DIR\n";
    return 2;
  }
  try {
    qx::sample::write_sample_bbs(argv[1]);
  } catch (const qx::RunTimeError& error) {
    std::cerr << qx::run_time_error_line(error) << "\n";
    return 1;
  }
  std::cout << qx::sample::sample_bbs_settings(argv[1]);
  return 0;
}
