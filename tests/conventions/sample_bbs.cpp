/*
 * Runs the program that writes the sample BBS under the object's temporary root; a nonzero exit
 * code leaves made() false, so tests check that first.
 */
#include "tests/conventions/sample_bbs.h"

#include "tests/support/program_run.h"
#include "tools/sample_bbs.h"

namespace qx::testing {

SampleBbs::SampleBbs() {
  RunOptions make;
  make.arguments = {root_};
  make.environment = {{"PATH", "/usr/bin:/bin"}};
  made_ = run_program(MAKE_SAMPLE_BBS_PROGRAM, make).exit_code == 0;
}

std::string SampleBbs::drives() const {
  return sample::sample_drives(root_).text();
}

std::string SampleBbs::bbs_folder() const { return root_ + "/c/QX"; }

}  // namespace qx::testing
