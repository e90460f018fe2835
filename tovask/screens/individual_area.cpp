#include "tovask/screens/individual_area.h"

#include <string>

#include "platform/console/colours.h"
#include "platform/console/key_press.h"
#include "textui/number_entry.h"
#include "tovask/screens/message_rows.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {

namespace {

constexpr int64_t ROOM_MARGIN = 100000;

// "#" and a field of five digits on row 7, for an area number or 0 for none.
constexpr NumberField AREA_QUESTION{.column = 8,
                                    .row = 7,
                                    .width = 5,
                                    .prompt = "#",
                                    .box_style = 0,
                                    .minimum = 0,
                                    .maximum = MAX_AREAS};

// The room message: the drive's free space against what is marked for it.
void say_no_room(Console& console, const AreaEntry& area, int64_t free, int64_t marked) {
  console.write(area.area_name + " on Drive ");
  console.write_char(static_cast<uint8_t>(area.drive_letter));
  console.write(": \a" + format_thousands(free < 0 ? 0 : free / 1024) + " K Free. ");
  console.set_colors(colour::White, colour::Red);
  console.write(format_thousands(marked / 1024));
  console.set_colors(colour::Yellow, colour::Red);
  console.write(" K Tagged");
}

// Writes the refusal of `number` on row 25 and returns true, or returns false
// when the number may be the file's individual area. A drive outside the
// per-drive tables has no room: its free space counts as missing.
bool refused(TovaskState& state, int number) {
  Console& console = state.console;
  const std::optional<int> row = state.areas.find_area_row(AreaNumber{number});
  const std::string value = std::to_string(number);
  if (!row) {
    message_row(console, colour::Yellow, colour::Red,
                value + " Is Not A Valid File Area. Hit Any Key : ");
    return true;
  }
  const AreaEntry& area = state.areas.row(*row);
  if (area.area_number == state.bar_area().area_number) {
    message_row(console, colour::Yellow, colour::Red,
                value + " Is the Current Area\a Hit Any Key : ");
    return true;
  }
  if (area.cd_rom) {
    message_row(console, colour::Yellow, colour::Red,
                value + " Is Located On A CD-ROM Drive. Hit Any Key : ");
    return true;
  }
  const int64_t free = drive_free_space(state.bbs.files(), area.drive_letter);
  const int64_t marked =
      area.on_table_drive()
          ? state.tag_totals().drive_tagged_size[static_cast<size_t>(area.drive())]
          : 0;
  if (area.on_table_drive() && free >= marked + ROOM_MARGIN) return false;
  message_row(console, colour::Yellow, colour::Red);
  say_no_room(console, area, free, marked);
  return true;
}

}  // namespace

void mark_individual_area(TovaskState& state) {
  Console& console = state.console;
  FileEntry& file = state.list.file_table[static_cast<size_t>(state.file_list.bar_row())];
  for (;;) {
    auto value = static_cast<uint16_t>(value_of(file.move_to_area));
    number_entry(state.ui, AREA_QUESTION, value);
    if (value == 0 || !refused(state, value)) {
      message_row(console, colour::LightGray, colour::Black);
      file.move_to_area = AreaNumber{value};
      state.file_list.move_on();
      return;
    }
    (void)read_key_press(console);
    message_row(console, colour::LightGray, colour::Black);
  }
}

}  // namespace qx::tovask
