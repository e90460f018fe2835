// Finding the Quorvex system directory (QX) and reading CONFIG.QX. The programs
// differ only in capacities and in what each keeps of the record, which lives
// with the program; each builds its own load_config from these pieces.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/files/process.h"

namespace qx {

inline constexpr size_t CONFIG_RECORD_SIZE = 6331;
inline constexpr int ARCHIVE_TYPE_COUNT = 10;
inline constexpr size_t FILE_BASE_PATH_CAPACITY = 255;
inline constexpr std::string_view CONFIG_FILE_NAME = "CONFIG.QX";

class ConfigRecord {
 public:
  std::array<uint8_t, CONFIG_RECORD_SIZE> bytes{};

  std::string file_base_path() const;         // counted string at 3089
  void set_file_base_path(std::string_view path);
  std::string archive_extension(int entry) const;  // entry 1-10; empty = free
  void set_archive_extension(int entry, std::string_view extension);
};

// QX cut to capacity, then a backslash appended (again within capacity) when it
// does not end in one; an empty value gives "\".
std::string make_system_path(std::string_view qx_value, size_t capacity);

// The file base path as a program keeps it: cut to `capacity` characters as
// they stand (tovask), or, for a program that builds the HDR, IDX and TXT
// directories' names from it (pallidor), with a backslash appended when
// missing and when it fits. A path without a drive letter, a host path above
// all, is put on a drive that no drive map holds (on_named_drive), so nothing
// under it is ever found or written.
enum class BaseEnding { as_stored, backslash };
std::string kept_file_base_path(const ConfigRecord& config, size_t capacity, BaseEnding ending);

// Reads the first 6331 bytes of system_path + "CONFIG.QX"; a missing or short
// file is a run-time stop.
ConfigRecord read_config_record(FileSystem& files, std::string_view system_path);

}  // namespace qx
