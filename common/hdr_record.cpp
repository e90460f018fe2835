// HdrRecord field accessors and the flag text of the file list.
#include "common/hdr_record.h"

#include "common/record_bytes.h"

namespace qx {

namespace {

// Byte positions from the start of the record; they fix the layout on disk, so changing one
// misreads existing files.
constexpr size_t FILE_NAME_AT = 0;
constexpr size_t FILE_SIZE_AT = 13;
constexpr size_t UPLOAD_DATE_AT = 57;
constexpr size_t FILE_DATE_AT = 61;

// Letter and place (1-based) of flag bits 0 to 6 in the flag text.
struct FlagLetter {
  // A mask to test with &, not a bit number.
  uint8_t bit;
  char letter;
  size_t place;
};
// Row order does not matter, since each flag has its own place. No row uses place 8, so the last
// character stays '-'.
constexpr std::array<FlagLetter, 7> FLAG_LETTERS{{
    {FILE_DELETED, 'D', 3},
    {FILE_UNLISTED, 'U', 6},
    {FILE_FREE, 'F', 1},
    {FILE_NOT_AVAILABLE, 'N', 5},
    {FILE_LOCKED, 'L', 4},
    {FILE_MISSING, 'M', 2},
    {FILE_NO_TIME_LIMIT, 'T', 7},
}};

}  // namespace

std::string HdrRecord::file_name() const {
  return get_counted(bytes, FILE_NAME_AT, FILE_NAME_CAPACITY);
}
void HdrRecord::set_file_name(std::string_view name) {
  put_counted(bytes, FILE_NAME_AT, FILE_NAME_CAPACITY, name);
}
// The cast keeps all 32 bits, so stored FF FF FF FF reads as -1 and setting -1 stores the same
// bytes.
int32_t HdrRecord::file_size() const { return static_cast<int32_t>(get_u32(bytes, FILE_SIZE_AT)); }
void HdrRecord::set_file_size(int32_t size) {
  put_u32(bytes, FILE_SIZE_AT, static_cast<uint32_t>(size));
}
uint32_t HdrRecord::upload_date() const { return get_u32(bytes, UPLOAD_DATE_AT); }
void HdrRecord::set_upload_date(uint32_t dos_time) { put_u32(bytes, UPLOAD_DATE_AT, dos_time); }
uint32_t HdrRecord::file_date() const { return get_u32(bytes, FILE_DATE_AT); }
void HdrRecord::set_file_date(uint32_t dos_time) { put_u32(bytes, FILE_DATE_AT, dos_time); }
uint16_t HdrRecord::download_count() const { return get_u16(bytes, DOWNLOAD_COUNT_AT); }
// put_download_count fills a blank record through this setter and writes out just the two bytes at
// DOWNLOAD_COUNT_AT, so both must keep using that offset.
void HdrRecord::set_download_count(uint16_t count) { put_u16(bytes, DOWNLOAD_COUNT_AT, count); }
uint32_t HdrRecord::description_offset() const { return get_u32(bytes, DESCRIPTION_OFFSET_AT); }
void HdrRecord::set_description_offset(uint32_t offset) {
  put_u32(bytes, DESCRIPTION_OFFSET_AT, offset);
}

// FILE_FREE and FILE_LOCKED together give "F--L----"; no flags give eight dashes.
std::string flag_text(uint8_t flags) {
  std::string text = "--------";
  for (const FlagLetter& flag : FLAG_LETTERS) {
    if ((flags & flag.bit) != 0) text[flag.place - 1] = flag.letter;
  }
  return text;
}

}  // namespace qx
