// The question of each change-menu letter and the change it makes: letters of
// one kind share one handler and differ only by a row of a table.
#include "merrith/letter_changes.h"

#include <string>

#include "merrith/questions.h"

namespace qx::merrith {

namespace {

// Letters E to M but I: one bit of `attributes` (or of `attributes2`).
struct SwitchLetter {
  // Upper case, as ask_change compares it without folding.
  char letter;
  std::string_view question;
  // True for E alone; the other switches live in the first attribute byte.
  bool in_attributes2;
  // A mask, not a bit number, as with_bit combines it directly with the byte.
  uint8_t bit;
};
constexpr SwitchLetter SWITCH_LETTERS[] = {
    {'E', "Should Tagged Areas Be Included in ALL Groups", true, AREA2_ALL_GROUPS},
    {'F', "Should Tagged Areas Be Scanned For New Files", false, AREA_NEW_FILES_SCAN},
    {'G', "Should Tagged Areas Be Scanned For Duplicate Uploads", false, AREA_UPLOAD_DUPE_SCAN},
    {'H', "Should Tagged Areas Allow Long File Descriptions", false, AREA_LONG_DESCRIPTIONS},
    {'J', "Are File In Tagged Areas Free Downloads", false, AREA_FREE_FILES},
    {'K', "Allow Downloads Not In File Database From Tagged Areas", false, AREA_DIRECT_DOWNLOADS},
    {'L', "Allow Users To Password Protect Uploads To Tagged Areas", false, AREA_PASSWORD_UPLOADS},
    {'M', "Scan Uploads To Tagged Areas", false, AREA_SCAN_UPLOADS},
};

// Letters N to Z but P, S and Y: one number field.
using NumberStore = void (*)(AreaRecord&, int32_t);
// The store function narrows the answer to its field's type, so `highest` must not exceed what
// that type holds: 255 for a uint8_t, 65535 for a uint16_t.
struct NumberLetter {
  char letter;
  std::string_view question;
  int32_t highest;
  NumberStore store;
};
constexpr int32_t U8 = 255;
constexpr int32_t U16 = 65535;
// The question's range keeps every stored value within its field.
constexpr NumberLetter NUMBER_LETTERS[] = {
    {'N', "Days To Keep Files Since Last Download [0 Keep Forever]", U16,
     [](AreaRecord& r, int32_t v) { r.set_kill_days_not_downloaded(static_cast<uint16_t>(v)); }},
    {'O', "Days To Keep Files Since Uploaded [0 Keep Forever]", U16,
     [](AreaRecord& r, int32_t v) { r.set_kill_days_by_age(static_cast<uint16_t>(v)); }},
    {'Q', "Area To Move Old Files To", U16,
     [](AreaRecord& r, int32_t v) { r.set_move_old_files_area(static_cast<uint16_t>(v)); }},
    {'R', "Minimum Age Required To Access Tagged Areas", U8,
     [](AreaRecord& r, int32_t v) { r.set_minimum_age(static_cast<uint8_t>(v)); }},
    {'T', "Default Cost Of Files In Tagged Areas", U16,
     [](AreaRecord& r, int32_t v) { r.set_default_cost(static_cast<uint16_t>(v)); }},
    {'U', "Alternate Upload Area For Tagged Areas", U16,
     [](AreaRecord& r, int32_t v) { r.set_alternate_upload_area(static_cast<uint16_t>(v)); }},
    {'V', "Upload Security Level For Tagged Areas", U16,
     [](AreaRecord& r, int32_t v) { r.set_upload_security(static_cast<uint16_t>(v)); }},
    {'W', "List Security Level For Tagged Areas", U16,
     [](AreaRecord& r, int32_t v) { r.set_list_security(static_cast<uint16_t>(v)); }},
    {'X', "Download Security Level For Tagged Areas", U16,
     [](AreaRecord& r, int32_t v) { r.set_download_security(static_cast<uint16_t>(v)); }},
    {'Z', "CDROM Media Device number for Tagged Areas", U8,
     [](AreaRecord& r, int32_t v) { r.set_cdrom_media_device(static_cast<uint8_t>(v)); }},
};

// The operands are promoted to int, hence the cast back. With bit 0x04, byte 0x01 becomes 0x05
// when set and 0x05 becomes 0x01 when cleared; the other bits stay.
uint8_t with_bit(uint8_t byte, uint8_t bit, bool set) {
  return static_cast<uint8_t>(set ? byte | bit : byte & ~bit);
}

// The row and the answer are captured by value because the change runs later, once per tagged
// area. The old byte is read from each record in turn, so areas keep their own other bits.
AreaChange switch_change(const SwitchLetter& letter, bool yes) {
  return [letter, yes](AreaRecord& record, AreaTagRow&) {
    if (letter.in_attributes2) {
      record.set_attributes2(with_bit(record.attributes2(), letter.bit, yes));
    } else {
      record.set_attributes(with_bit(record.attributes(), letter.bit, yes));
    }
  };
}

// A to D: the group (which = 0) or alternate group 1 to 3, in the record and in
// the row so the tag list shows the new value.
AreaChange group_change(Console& console, int which) {
  const std::string prompt =
      which == 0 ? std::string("Tagged Areas Belong To Which Group? (0 = None) : ")
                 : "Tagged Areas Alt_Group" + std::to_string(which) + " ? (0 = None) : ";
  // Asked once, while the change is being built; the pass then writes this same number into each
  // tagged area.
  const uint16_t group = ask_group(console, prompt);
  return [which, group](AreaRecord& record, AreaTagRow& row) {
    if (which == 0) {
      record.set_group_number(group);
      row.group_number = group;
    } else {
      record.set_alt_group(which, group);
      // Alternate groups count from 1 in the record's setter but from 0 in the row's array: letter
      // C is which = 2 and goes to index 1.
      row.alt_groups[static_cast<size_t>(which - 1)] = group;
    }
  };
}

// Free entries have empty slots and add nothing, so the numbers read on without a gap: " Convert
// To : 0) None 1) ZIP  2) ARJ  ".
std::string convert_choice_text(const ArchiveTypeChoices& choices) {
  std::string text = " Convert To : 0) None ";
  for (const std::string& slot : choices.slots) text += slot;
  return text;
}

// The count is the upper limit, so with no archive types configured 0 is the only answer in range.
// It is a uint8_t, so the cast of the choice loses nothing.
AreaChange convert_change(MerrithState& state) {
  const int32_t choice = ask_number(state.console, convert_choice_text(state.archive_type_choices),
                                    0, state.archive_type_choices.count);
  return [choice](AreaRecord& record, AreaTagRow&) {
    record.set_convert_extension(static_cast<uint8_t>(choice));
  };
}

// Leaving the question gives no change at all, which is not the same as a change that stores an
// empty password.
std::optional<AreaChange> password_change(Console& console) {
  std::optional<std::string> password = ask_password(console);
  if (!password) return std::nullopt;
  return [entry = *password](AreaRecord& record, AreaTagRow&) { record.set_password(entry); };
}

// An area with an empty path has no drive letter and so is on none of the drives.
std::optional<AreaChange> cdrom_change(Console& console) {
  std::optional<std::string> drives = ask_cdrom_drives(console);
  if (!drives) return std::nullopt;
  return [letters = *drives](AreaRecord& record, AreaTagRow&) {
    const char drive = record.drive_letter();
    // The letters come upper-cased from ask_cdrom_drives and are compared exactly. The result
    // works both ways: with "DE" an area on D gets the bit, and one on C loses it if it had it.
    const bool on_cdrom = drive != 0 && letters.find(drive) != std::string::npos;
    record.set_attributes(with_bit(record.attributes(), AREA_ON_CDROM, on_cdrom));
  };
}

}  // namespace

// The user is asked here, before change_pass opens the area file, and the returned change carries
// the answer with it. A letter that no branch or table knows, such as Y, gives an empty result.
std::optional<AreaChange> ask_change(MerrithState& state, char letter) {
  Console& console = state.console;
  if (letter >= 'A' && letter <= 'D') return group_change(console, letter - 'A');
  if (letter == 'I') return cdrom_change(console);
  if (letter == 'P') return password_change(console);
  if (letter == 'S') return convert_change(state);
  for (const SwitchLetter& item : SWITCH_LETTERS) {
    // "No" is an answer too: it yields a change that clears the bit, not an empty result.
    if (item.letter == letter) return switch_change(item, ask_yes_no(console, item.question));
  }
  for (const NumberLetter& item : NUMBER_LETTERS) {
    if (item.letter != letter) continue;
    const int32_t value = ask_number(console, item.question, 0, item.highest);
    // Only the function pointer and the value are captured, so the change does not depend on the
    // table row.
    return [store = item.store, value](AreaRecord& record, AreaTagRow&) { store(record, value); };
  }
  return std::nullopt;
}

}  // namespace qx::merrith
