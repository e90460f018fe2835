// FILES.QX: one 168-byte AreaRecord per file area; the area number is the
// record's 1-based position. Named accessors for the fields the programs use;
// every other byte rides along in `bytes`.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

inline constexpr size_t AREA_RECORD_SIZE = 168;
inline constexpr int MAX_AREAS = 1000;
inline constexpr std::string_view AREA_FILE_NAME = "Files.QX";

// Bits of `attributes`.
inline constexpr uint8_t AREA_NEW_FILES_SCAN = 1;
inline constexpr uint8_t AREA_UPLOAD_DUPE_SCAN = 2;
inline constexpr uint8_t AREA_LONG_DESCRIPTIONS = 4;
inline constexpr uint8_t AREA_ON_CDROM = 8;
inline constexpr uint8_t AREA_FREE_FILES = 16;
inline constexpr uint8_t AREA_DIRECT_DOWNLOADS = 32;
inline constexpr uint8_t AREA_PASSWORD_UPLOADS = 64;
inline constexpr uint8_t AREA_SCAN_UPLOADS = 128;
// Bit of `attributes2`.
inline constexpr uint8_t AREA2_ALL_GROUPS = 1;

// The user flags an access requires: groups A-D, flag k at bit k-1.
struct SecurityFlags {
  std::array<uint8_t, 4> flags_on{};   // flag must be ON
  std::array<uint8_t, 4> flags_off{};  // flag must be OFF
  bool operator==(const SecurityFlags&) const = default;
};

enum class FlagSet { upload, download, list };

class AreaRecord {
 public:
  std::array<uint8_t, AREA_RECORD_SIZE> bytes{};  // all zero: the blank area record

  std::string name() const;  // capacity 40
  // The name in the record's own bytes: valid while the record is.
  std::string_view name_view() const;
  void set_name(std::string_view name);
  bool is_unused() const { return bytes[4] == 0; }
  uint8_t attributes() const { return bytes[45]; }
  void set_attributes(uint8_t value) { bytes[45] = value; }
  std::string file_path() const;  // capacity 40
  void set_file_path(std::string_view path);
  // The byte behind the length byte of file_path, upper-cased (a-z only),
  // whatever the length; an empty path has no drive: returns 0 then.
  char drive_letter() const;
  uint16_t kill_days_not_downloaded() const;
  void set_kill_days_not_downloaded(uint16_t value);
  uint16_t kill_days_by_age() const;
  void set_kill_days_by_age(uint16_t value);
  std::string password() const;  // capacity 15
  void set_password(std::string_view password);
  uint16_t move_old_files_area() const;
  void set_move_old_files_area(uint16_t value);
  uint8_t minimum_age() const { return bytes[109]; }
  void set_minimum_age(uint8_t value) { bytes[109] = value; }
  uint8_t convert_extension() const { return bytes[110]; }
  void set_convert_extension(uint8_t value) { bytes[110] = value; }
  uint16_t group_number() const;
  void set_group_number(uint16_t value);
  uint8_t attributes2() const { return bytes[113]; }
  void set_attributes2(uint8_t value) { bytes[113] = value; }
  uint16_t default_cost() const;
  void set_default_cost(uint16_t value);
  uint16_t alternate_upload_area() const;
  void set_alternate_upload_area(uint16_t value);
  uint16_t upload_security() const;
  void set_upload_security(uint16_t value);
  uint16_t download_security() const;
  void set_download_security(uint16_t value);
  uint16_t list_security() const;
  void set_list_security(uint16_t value);
  SecurityFlags flags(FlagSet set) const;
  void set_flags(FlagSet set, const SecurityFlags& flags);
  uint16_t alt_group(int which) const;  // which = 1, 2 or 3
  void set_alt_group(int which, uint16_t value);
  uint8_t cdrom_media_device() const { return bytes[154]; }
  void set_cdrom_media_device(uint8_t value) { bytes[154] = value; }

  bool operator==(const AreaRecord&) const = default;
};

}  // namespace qx
