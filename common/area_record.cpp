// Field accessors of the 168-byte FILES.QX record. Offsets are the file's own;
// everything between the named fields stays in `bytes` untouched.
#include "common/area_record.h"

#include <stdexcept>

#include "common/record_bytes.h"

namespace qx {

namespace {

// Offset of the length byte, not of the text: the 40 characters fill bytes 5 to 44, right up to
// `attributes` at 45. The header's is_unused() reads byte 4 by its number, so it has to change
// along with this constant.
constexpr size_t NAME_AT = 4;
constexpr size_t NAME_CAPACITY = 40;
constexpr size_t FILE_PATH_AT = 46;
constexpr size_t FILE_PATH_CAPACITY = 40;
// The path before it takes bytes 46 to 86, so this field starts at an odd offset, as do those at
// 89, 107 and 111. A uint16_t pointer into `bytes` could be misaligned here; the accessors go
// through get_u16 and put_u16 instead.
constexpr size_t KILL_DAYS_NOT_DOWNLOADED_AT = 87;
constexpr size_t KILL_DAYS_BY_AGE_AT = 89;
constexpr size_t PASSWORD_AT = 91;
constexpr size_t PASSWORD_CAPACITY = 15;
constexpr size_t MOVE_OLD_FILES_AREA_AT = 107;
constexpr size_t GROUP_NUMBER_AT = 111;
constexpr size_t DEFAULT_COST_AT = 114;
constexpr size_t ALTERNATE_UPLOAD_AREA_AT = 116;
// The three security blocks lie 10 bytes apart, and the last ends at byte 147, just before the
// alternate groups.
constexpr size_t UPLOAD_SECURITY_AT = 118;
constexpr size_t DOWNLOAD_SECURITY_AT = 128;
constexpr size_t LIST_SECURITY_AT = 138;
constexpr size_t ALT_GROUPS_AT = 148;

// Each security block is the level (2 bytes) followed by its 8 flag bytes.
size_t flags_offset(FlagSet set) {
  // Skips the level: download gives 128 + 2 = 130. There is no default case, so a value outside
  // the enumeration reaches the throw below.
  switch (set) {
    case FlagSet::upload:
      return UPLOAD_SECURITY_AT + 2;
    case FlagSet::download:
      return DOWNLOAD_SECURITY_AT + 2;
    case FlagSet::list:
      return LIST_SECURITY_AT + 2;
  }
  throw std::invalid_argument("unknown flag set");
}

// The range is tested before the subtraction, since a `which` of 0 would wrap round as size_t.
// Group 3 lands at 148 + 4 = 152 and ends at 153, one byte short of the CD-ROM media device at
// 154.
size_t alt_group_offset(int which) {
  if (which < 1 || which > 3) throw std::out_of_range("alternate group must be 1, 2 or 3");
  return ALT_GROUPS_AT + 2 * static_cast<size_t>(which - 1);
}

}  // namespace

// An own copy, which outlives the record and keeps its text when the name is changed later;
// name_view() does neither.
std::string AreaRecord::name() const { return std::string(name_view()); }
std::string_view AreaRecord::name_view() const {
  return counted_view(bytes, NAME_AT, NAME_CAPACITY);
}
void AreaRecord::set_name(std::string_view text) { put_counted(bytes, NAME_AT, NAME_CAPACITY, text); }

std::string AreaRecord::file_path() const {
  return get_counted(bytes, FILE_PATH_AT, FILE_PATH_CAPACITY);
}
void AreaRecord::set_file_path(std::string_view path) {
  put_counted(bytes, FILE_PATH_AT, FILE_PATH_CAPACITY, path);
}

char AreaRecord::drive_letter() const {
  // With a length of 0 the byte behind it is no part of the path, so whatever is left there must
  // not pass for a drive. The colon is not looked for: "c:\files" gives 'C', but "\FILES" gives a
  // backslash.
  if (bytes[FILE_PATH_AT] == 0) return 0;
  const auto letter = static_cast<char>(bytes[FILE_PATH_AT + 1]);
  return (letter >= 'a' && letter <= 'z') ? static_cast<char>(letter - 'a' + 'A') : letter;
}

uint16_t AreaRecord::kill_days_not_downloaded() const {
  return get_u16(bytes, KILL_DAYS_NOT_DOWNLOADED_AT);
}
void AreaRecord::set_kill_days_not_downloaded(uint16_t value) {
  put_u16(bytes, KILL_DAYS_NOT_DOWNLOADED_AT, value);
}
uint16_t AreaRecord::kill_days_by_age() const { return get_u16(bytes, KILL_DAYS_BY_AGE_AT); }
void AreaRecord::set_kill_days_by_age(uint16_t value) { put_u16(bytes, KILL_DAYS_BY_AGE_AT, value); }

std::string AreaRecord::password() const {
  return get_counted(bytes, PASSWORD_AT, PASSWORD_CAPACITY);
}
void AreaRecord::set_password(std::string_view text) {
  put_counted(bytes, PASSWORD_AT, PASSWORD_CAPACITY, text);
}

uint16_t AreaRecord::move_old_files_area() const { return get_u16(bytes, MOVE_OLD_FILES_AREA_AT); }
void AreaRecord::set_move_old_files_area(uint16_t value) {
  put_u16(bytes, MOVE_OLD_FILES_AREA_AT, value);
}
uint16_t AreaRecord::group_number() const { return get_u16(bytes, GROUP_NUMBER_AT); }
void AreaRecord::set_group_number(uint16_t value) { put_u16(bytes, GROUP_NUMBER_AT, value); }
uint16_t AreaRecord::default_cost() const { return get_u16(bytes, DEFAULT_COST_AT); }
void AreaRecord::set_default_cost(uint16_t value) { put_u16(bytes, DEFAULT_COST_AT, value); }
uint16_t AreaRecord::alternate_upload_area() const {
  return get_u16(bytes, ALTERNATE_UPLOAD_AREA_AT);
}
void AreaRecord::set_alternate_upload_area(uint16_t value) {
  put_u16(bytes, ALTERNATE_UPLOAD_AREA_AT, value);
}
uint16_t AreaRecord::upload_security() const { return get_u16(bytes, UPLOAD_SECURITY_AT); }
void AreaRecord::set_upload_security(uint16_t value) { put_u16(bytes, UPLOAD_SECURITY_AT, value); }
uint16_t AreaRecord::download_security() const { return get_u16(bytes, DOWNLOAD_SECURITY_AT); }
void AreaRecord::set_download_security(uint16_t value) {
  put_u16(bytes, DOWNLOAD_SECURITY_AT, value);
}
uint16_t AreaRecord::list_security() const { return get_u16(bytes, LIST_SECURITY_AT); }
void AreaRecord::set_list_security(uint16_t value) { put_u16(bytes, LIST_SECURITY_AT, value); }

// Index i is the same group in both arrays. For upload the ON bytes are 120 to 123 and the OFF
// bytes 124 to 127.
SecurityFlags AreaRecord::flags(FlagSet set) const {
  const size_t at = flags_offset(set);
  SecurityFlags result;
  for (size_t i = 0; i < 4; ++i) {
    result.flags_on[i] = bytes[at + i];
    result.flags_off[i] = bytes[at + 4 + i];
  }
  return result;
}

// Writes the 8 flag bytes alone; the level in the two bytes before them stays as it was and has
// its own setter.
void AreaRecord::set_flags(FlagSet set, const SecurityFlags& value) {
  const size_t at = flags_offset(set);
  for (size_t i = 0; i < 4; ++i) {
    bytes[at + i] = value.flags_on[i];
    bytes[at + 4 + i] = value.flags_off[i];
  }
}

uint16_t AreaRecord::alt_group(int which) const { return get_u16(bytes, alt_group_offset(which)); }
void AreaRecord::set_alt_group(int which, uint16_t value) {
  // The offset is worked out before put_u16 is entered, so a bad `which` throws with the record
  // unchanged.
  put_u16(bytes, alt_group_offset(which), value);
}

}  // namespace qx
