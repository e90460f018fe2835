// What a program reads from its process: environment variables and the first
// argument, empty when absent.
#include <gtest/gtest.h>

#include "platform/files/dos_error.h"
#include "platform/files/fault_plan.h"
#include "platform/files/process.h"

namespace qx {
namespace {

TEST(ProcessTest, GivesVariablesAndTheFirstArgumentOrEmpty) {
  FileSystem files(DriveMap{}, "/");
  Process with{{"/LIST", "more"}, {{"QX", "C:\\QX"}, {"EMPTY", ""}}, files};
  EXPECT_EQ(with.env("QX"), "C:\\QX");
  EXPECT_EQ(with.env("qx"), "");  // names are case-sensitive, as in a Linux environment
  EXPECT_EQ(with.env("EMPTY"), "");
  EXPECT_EQ(with.env("MISSING"), "");
  EXPECT_EQ(with.first_argument(), "/LIST");
  Process without{{}, {}, files};
  EXPECT_EQ(without.first_argument(), "");
}

// The file services a program gets through its process are the ones the caller
// set up, so a fault plan and its operation count apply to the program's calls.
TEST(ProcessTest, FileOperationsGoThroughTheCallersServices) {
  FaultPlan faults;
  faults.mode = FaultPlan::Mode::fail_once;
  faults.at = 1;
  faults.code = DOS_ACCESS_DENIED;
  FileSystem files(DriveMap{}, "/", faults);
  Process process{{}, {}, files};
  EXPECT_EQ(process.files.open("C:\\X", 1).code, DOS_ACCESS_DENIED) << "the caller's fault plan";
  EXPECT_EQ(process.files.open("C:\\X", 1).code, DOS_PATH_NOT_FOUND) << "the caller's drive map";
  EXPECT_EQ(files.operation_count(), 2u);
}

}  // namespace
}  // namespace qx
