// The system path from QX and the CONFIG.QX record.
#include "common/config.h"

#include <stdexcept>

#include "common/record_bytes.h"
#include "platform/files/checked_steps.h"
#include "platform/files/dos_path.h"
#include "platform/files/run_time_error.h"

namespace qx {

namespace {

constexpr size_t FILE_BASE_PATH_AT = 3089;
// Ten entries of 126 bytes run from 3663 to 4922, well inside the 6331 bytes of the record.
constexpr size_t ARCHIVE_TYPES_AT = 3663;
constexpr size_t ARCHIVE_TYPE_ENTRY_SIZE = 126;
// The extension may use the entry's bytes behind its length byte, no more.
constexpr size_t ARCHIVE_EXTENSION_CAPACITY = ARCHIVE_TYPE_ENTRY_SIZE - 1;

// Entry 1 is at 3663 and entry 10 at 3663 + 9 x 126 = 4797. The test comes first because a lower
// entry would turn into a huge offset once cast to size_t.
size_t archive_entry_offset(int entry) {
  if (entry < 1 || entry > ARCHIVE_TYPE_COUNT) {
    throw std::out_of_range("archive type entries are numbered 1 to 10");
  }
  return ARCHIVE_TYPES_AT + static_cast<size_t>(entry - 1) * ARCHIVE_TYPE_ENTRY_SIZE;
}

}  // namespace

std::string ConfigRecord::file_base_path() const {
  return get_counted(bytes, FILE_BASE_PATH_AT, FILE_BASE_PATH_CAPACITY);
}

void ConfigRecord::set_file_base_path(std::string_view path) {
  put_counted(bytes, FILE_BASE_PATH_AT, FILE_BASE_PATH_CAPACITY, path);
}

std::string ConfigRecord::archive_extension(int entry) const {
  return get_counted(bytes, archive_entry_offset(entry), ARCHIVE_EXTENSION_CAPACITY);
}

void ConfigRecord::set_archive_extension(int entry, std::string_view extension) {
  put_counted(bytes, archive_entry_offset(entry), ARCHIVE_EXTENSION_CAPACITY, extension);
}

// Cut first, so the backslash is added only if room is left: "C:\QX" with a capacity of 6 becomes
// "C:\QX\".
std::string make_system_path(std::string_view qx_value, size_t capacity) {
  return with_trailing_backslash(std::string(qx_value.substr(0, capacity)), capacity);
}

std::string kept_file_base_path(const ConfigRecord& config, size_t capacity, BaseEnding ending) {
  const std::string path = config.file_base_path();
  // The drive is looked at last, on the text already cut to capacity.
  return on_named_drive(ending == BaseEnding::backslash ? with_trailing_backslash(path, capacity)
                                                        : path.substr(0, capacity));
}

ConfigRecord read_config_record(FileSystem& files, std::string_view system_path) {
  // Joined without a separator, so `system_path` must already end in a backslash, as
  // make_system_path leaves it when the capacity allows.
  const std::string path = std::string(system_path) + std::string(CONFIG_FILE_NAME);
  // CONFIG.QX is never written, so it is opened for reading only.
  DosResult<DosFile> opened = files.open(path, CONFIG_RECORD_SIZE, FileAccess::read_only);
  // The result's value is used only after its code has passed this check.
  check(opened.code, "open", path);
  ConfigRecord config;
  check(opened.value.read_record(config.bytes), "read", path);
  // A close that fails stops the program too, before the record is handed back.
  close_checked(opened.value);
  return config;
}

}  // namespace qx
