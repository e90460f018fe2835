// What a program reads from its process: environment variables and the first
// argument, empty when absent.
#include <gtest/gtest.h>

#include "platform/process.h"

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
  EXPECT_EQ(&without.files, &files);
}

}  // namespace
}  // namespace qx
