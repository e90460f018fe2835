/*
 * Walks the configured archive extensions once and numbers the used ones; the final count is also
 * the highest number on offer.
 */
#include "merrith/archive_type_choices.h"

namespace qx::merrith {

namespace {

constexpr size_t CHOICE_CAPACITY = 10;

}  // namespace

ArchiveTypeChoices archive_type_choices(const ConfigRecord& config) {
  ArchiveTypeChoices choices;
  for (int entry = 1; entry <= ARCHIVE_TYPE_COUNT; ++entry) {
    const std::string extension = config.archive_extension(entry);
    if (extension.empty()) continue;
    ++choices.count;
    std::string slot = std::to_string(choices.count) + ") " + extension + "  ";
    if (slot.size() > CHOICE_CAPACITY) slot.resize(CHOICE_CAPACITY);
    // Placed by entry, not by number: with entry 3 free, entry 4 fills slot 3.
    choices.slots[static_cast<size_t>(entry - 1)] = std::move(slot);
  }
  return choices;
}

}  // namespace qx::merrith
