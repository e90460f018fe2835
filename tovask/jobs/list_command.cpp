#include "tovask/jobs/list_command.h"

#include "platform/console/console.h"
#include "platform/console/key_codes.h"
#include "tovask/screens/list_report.h"
#include "tovask/tables/bbs_config.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {
namespace {

// The listing draws its progress on a console; here nobody sees it, so the
// Screen keeps it and nothing is sent anywhere.
class UnseenConsole : public Console {
 public:
  bool key_pressed() override { return false; }
  // No operator is there to press a key: every wait ends as with ESC.
  uint8_t read_key() override { return key::Esc; }
  void delay(int /*milliseconds*/) override {}
  void sound(int /*hertz*/) override {}
  void no_sound() override {}
  void bell() override {}
  void present() override {}
};

}  // namespace

int run_list_command(Process& process, PlainStreams& streams) {
  BbsFiles bbs(process);
  UnseenConsole console;
  load_bbs_config(bbs);
  const int listed = write_area_listing(bbs, console);
  streams.out << counted(static_cast<uint64_t>(listed), "area") << " listed in Tovask.Lst\n";
  return 0;
}

}  // namespace qx::tovask
