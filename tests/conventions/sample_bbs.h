// The sample BBS as make-sample-bbs writes it, in a temporary tree that goes
// with the object: drives C:, D: and E: under root, the BBS in C:\QX.
#pragma once

#include <string>

#include "tests/support/temp_tree.h"

namespace qx::testing {

class SampleBbs {
 public:
  SampleBbs();
  bool made() const { return made_; }
  const TempTree& tree() const { return tree_; }
  const std::string& root() const { return root_; }
  std::string drives() const;     // QX_DRIVES for it
  std::string bbs_folder() const;  // the host folder of C:\QX

 private:
  TempTree tree_;
  std::string root_ = tree_.root().string();
  bool made_ = false;
};

}  // namespace qx::testing
