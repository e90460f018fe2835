// Start and end of merrith: CONFIG.QX (shared open mode, archive-type choices),
// the area rows from Files.QX, the tag list, and the banner left on the screen.
#include "common/config.h"
#include "merrith/banner.h"
#include "merrith/load_area_rows.h"
#include "merrith/merrith.h"
#include "merrith/tag_list.h"
#include "platform/console/bbs_lock_notice.h"

namespace qx::merrith {

namespace {

// merrith keeps up to 255 characters of QX.
constexpr size_t SYSTEM_PATH_CAPACITY = 255;

void load_config(MerrithState& state, const Process& process) {
  // Every later opening of Files.QX shares the file with a running BBS.
  state.files.set_open_mode(SHARED_OPEN_MODE);
  const std::string system_path = make_system_path(process.env("QX"), SYSTEM_PATH_CAPACITY);
  state.archive_type_choices = archive_type_choices(read_config_record(state.files, system_path));
}

}  // namespace

int run_merrith(Console& console, Process& process) {
  MerrithState state{console, process.files};
  load_config(state, process);
  BbsLock lock;
  const std::string system_path = make_system_path(process.env("QX"), SYSTEM_PATH_CAPACITY);
  if (const int refused = take_bbs_lock(console, lock, process.files, system_path, "merrith")) {
    return refused;
  }
  load_area_rows(state);
  run_tag_list(state);
  console.line_feed();
  show_banner(console);
  return 0;
}

}  // namespace qx::merrith
