// The test BBS's names as tovask's tests use them.
#pragma once

#include "tests/support/bbs_fixture.h"

namespace qx::tovask::testing {

using qx::testing::AreaDraft;
using qx::testing::BbsFixture;
using qx::testing::Bytes;
using qx::testing::FileDraft;

}  // namespace qx::tovask::testing
