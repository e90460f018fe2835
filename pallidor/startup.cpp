// The start of pallidor: CONFIG.QX through QX, and the area list from FILES.QX
// with its running count.
#include "pallidor/startup.h"

#include "common/area_reading.h"
#include "common/config.h"
#include "pallidor/status_line.h"
#include "platform/console/colours.h"

namespace qx::pallidor {
namespace {

constexpr size_t PATH_CAPACITY = 255;

}  // namespace

void load_config(PallidorState& state, Process& process) {
  state.system_path = make_system_path(process.env("QX"), PATH_CAPACITY);
  const ConfigRecord config = read_config_record(process.files, state.system_path);
  state.file_base_path = kept_file_base_path(config, FILE_BASE_PATH_CAPACITY, BaseEnding::backslash);
}

void read_area_list(Console& console, PallidorState& state, FileSystem& files) {
  state.area_slots.fill(AreaSlot{});
  state.extra_records = 0;
  state.area_records = 0;
  console.text_color(colour::White);
  console.write_char(SQUARE);
  console.write(" Reading FILES.QX");
  console.line_feed();
  read_area_records(files, AREA_FILE_NAME, [&](const AreaRead& read) {
    const int number = read.area;
    state.area_records = static_cast<uint64_t>(number);
    console.write("\r");
    console.write_number(number);
    // Records behind the last area are counted, and carried by a save.
    if (number > MAX_AREAS) {
      ++state.extra_records;
      return true;
    }
    state.area_slots[number] = {read.record.name().substr(0, SLOT_NAME_CAPACITY),
                                static_cast<AreaNumber>(number)};
    return true;
  });
}

}  // namespace qx::pallidor
