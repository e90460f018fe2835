// The start of pallidor: CONFIG.QX through QX, and the area list from FILES.QX
// with its running count.
#include "common/area_file.h"
#include "common/config.h"
#include "pallidor/screens.h"
#include "platform/run_time_error.h"

namespace qx::pallidor {
namespace {

constexpr size_t PATH_CAPACITY = 255;

}  // namespace

void load_config(PallidorState& state, Process& process) {
  state.system_path = make_system_path(process.env("QX"), PATH_CAPACITY);
  const ConfigRecord config = read_config_record(process.files, state.system_path);
  state.file_base_path = pallidor_file_base_path(config);
}

void read_area_list(Console& console, PallidorState& state, FileSystem& files) {
  state.area_slots.fill(AreaSlot{});
  state.extra_records = 0;
  console.text_color(15);
  console.write_char(SQUARE);
  console.write(" Reading FILES.QX");
  console.line_feed();
  DosFile file = open_area_file(files, AREA_FILE_NAME);
  AreaRecord record;
  for (int number = 1; read_next_area_record(file, record); ++number) {
    console.write("\r");
    console.write_number(number);
    if (number > MAX_AREAS) {
      ++state.extra_records;
      continue;
    }
    state.area_slots[number] = {record.name().substr(0, SLOT_NAME_CAPACITY),
                                static_cast<OldNumber>(number)};
  }
  check(file.close(), "close " + std::string(AREA_FILE_NAME));
}

}  // namespace qx::pallidor
