// The settings each program takes from CONFIG.QX, each in its program's form.
#include "common/program_settings.h"

#include "platform/files/dos_path.h"

namespace qx {

namespace {

constexpr size_t TOVASK_PATH_CAPACITY = 79;
constexpr size_t CHOICE_CAPACITY = 10;

}  // namespace

std::string tovask_file_base_path(const ConfigRecord& config) {
  return config.file_base_path().substr(0, TOVASK_PATH_CAPACITY);
}

std::string pallidor_file_base_path(const ConfigRecord& config) {
  return with_trailing_backslash(config.file_base_path(), FILE_BASE_PATH_CAPACITY);
}

ArchiveTypeChoices archive_type_choices(const ConfigRecord& config) {
  ArchiveTypeChoices choices;
  for (int entry = 1; entry <= ARCHIVE_TYPE_COUNT; ++entry) {
    const std::string extension = config.archive_extension(entry);
    if (extension.empty()) continue;
    ++choices.count;
    // The number counts only entries in use, while the slot index follows the entry: if entry 1 is
    // free and entry 2 is "ZIP", slots[1] holds "1) ZIP  " and slots[0] stays empty.
    std::string slot = std::to_string(choices.count) + ") " + extension + "  ";
    // Only longer slots are resized, because resize would pad a shorter one with zero characters.
    if (slot.size() > CHOICE_CAPACITY) slot.resize(CHOICE_CAPACITY);
    choices.slots[static_cast<size_t>(entry - 1)] = std::move(slot);
  }
  return choices;
}

}  // namespace qx
