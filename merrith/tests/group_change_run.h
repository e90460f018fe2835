// The run that merrith's fault sweeps repeat: of 8 busy areas, tag 2, 4 and 7
// and change their group; and the check that every record of FILES.QX is then
// either as it was or, for a tagged area, has its new group and nothing else
// changed: never torn, never another record's bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "merrith/tests/merrith_fixture.h"

namespace qx::merrith::testing {

inline constexpr uint16_t NEW_GROUP = 4711;
inline constexpr int GROUP_CHANGE_AREAS = 8;

void add_group_change_keys(ScriptedConsole& console);

// The number of tagged records that carry the new group; each failed check
// names `point`.
int changed_records(const BbsFixture& bbs, const std::vector<AreaRecord>& old_areas,
                    const std::string& point);

}  // namespace qx::merrith::testing
