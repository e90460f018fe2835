// One 194-byte record of an area's HDR file: one file of the area. Named
// accessors for the fields the programs use; every other byte rides along in
// `bytes`, so a record copied or rewritten keeps what nobody here interprets.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qx {

inline constexpr size_t HDR_RECORD_SIZE = 194;
// Record numbers are 16-bit where the BBS stores them: an HDR file (and its
// IDX file) holds at most this many records, and a larger one is damaged.
inline constexpr uint64_t MAX_HDR_RECORDS = 65535;
inline constexpr size_t FILE_NAME_CAPACITY = 12;
// Where the two fields lie that are written alone, without the rest of a
// record (the BBS may have rewritten the rest meanwhile).
inline constexpr size_t DOWNLOAD_COUNT_AT = 69;
inline constexpr size_t FLAGS_AT = 71;
inline constexpr size_t DESCRIPTION_OFFSET_AT = 170;

// Bits of `flags`; bit 7 is not used.
inline constexpr uint8_t FILE_DELETED = 1;
inline constexpr uint8_t FILE_UNLISTED = 2;
inline constexpr uint8_t FILE_FREE = 4;
inline constexpr uint8_t FILE_NOT_AVAILABLE = 8;
inline constexpr uint8_t FILE_LOCKED = 16;
inline constexpr uint8_t FILE_MISSING = 32;
inline constexpr uint8_t FILE_NO_TIME_LIMIT = 64;

class HdrRecord {
 public:
  std::array<uint8_t, HDR_RECORD_SIZE> bytes{};

  std::string file_name() const;  // capacity 12; empty = unused record
  void set_file_name(std::string_view name);
  bool is_unused() const { return is_unused_at(bytes.data()); }
  // The same for a record's bytes where a block read left them, so a scan of
  // many empty records copies none of them.
  static bool is_unused_at(const uint8_t* record) { return record[0] == 0; }
  int32_t file_size() const;
  void set_file_size(int32_t size);
  uint32_t upload_date() const;  // DOS packed date (high word) and time
  void set_upload_date(uint32_t dos_time);
  uint32_t file_date() const;
  void set_file_date(uint32_t dos_time);
  uint16_t download_count() const;
  void set_download_count(uint16_t count);
  uint8_t flags() const { return flags_at(bytes.data()); }
  static uint8_t flags_at(const uint8_t* record) { return record[FLAGS_AT]; }
  void set_flags(uint8_t value) { bytes[FLAGS_AT] = value; }
  uint32_t description_offset() const;
  void set_description_offset(uint32_t offset);

  bool operator==(const HdrRecord&) const = default;
};

// The 8-character flag text of the file list: "--------" with each set bit's
// letter at its place, FMDLNUT- when bits 0 to 6 are all set.
std::string flag_text(uint8_t flags);

}  // namespace qx
