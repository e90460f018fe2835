// The CD-ROM drive question of letter I: the typed letters C to Z are the
// complete list of CD-ROM drives for the tagged areas.
#include "merrith/questions.h"
#include "platform/console/key_press.h"
#include "platform/files/dos_name.h"

namespace qx::merrith {

namespace {

constexpr size_t DRIVE_ENTRY_LENGTH = 25;

}  // namespace

std::optional<std::string> ask_cdrom_drives(Console& console) {
  start_question(console);
  console.write("Enter CDROM Drive Letters Only => ");
  const std::string entry = console.read_line().substr(0, DRIVE_ENTRY_LENGTH);
  if (entry.empty()) return std::nullopt;

  start_question(console);
  std::string letters;
  for (char typed : entry) {
    const char letter = dos_upper(typed);
    if (letter < 'C' || letter > 'Z') continue;
    letters += letter;
    console.write(std::string{letter, ':', ' '});
  }
  if (letters.empty()) return std::nullopt;

  console.write(" Are ALL CDRom Drives? ");
  if (!read_yes_no(console)) return std::nullopt;
  return letters;
}

}  // namespace qx::merrith
