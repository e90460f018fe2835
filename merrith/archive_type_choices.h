// merrith's "Convert To" question offers the archive types of CONFIG.QX by
// running number; the free entries between them take no number.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/config.h"

namespace qx::merrith {

// Slot i = running number, ") ", the extension and two blanks, cut to 10; a
// free entry leaves its slot empty.
struct ArchiveTypeChoices {
  std::array<std::string, ARCHIVE_TYPE_COUNT> slots{};
  uint8_t count = 0;
};
ArchiveTypeChoices archive_type_choices(const ConfigRecord& config);

}  // namespace qx::merrith
