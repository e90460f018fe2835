// A temporary drive C for the file layer's tests: C: is the tree's c/ and the
// current directory is C:\QX.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string_view>

#include "platform/files/file_system.h"
#include "tests/support/temp_tree.h"

namespace qx::testing {

struct DriveC {
  DriveC() : files(DriveMap::parse("C=" + tree.path("c").string()), tree.path("c/QX")) {
    tree.make_directory("c/QX");
  }
  // Clears the owner-write bit: the host form of the read-only attribute.
  void make_read_only(std::string_view relative) const {
    ASSERT_EQ(chmod(tree.path(relative).c_str(), 0444), 0) << relative;
  }

  TempTree tree;
  FileSystem files;
};

}  // namespace qx::testing
