#include "tovask/screens/pack_screen.h"

#include "platform/console/colours.h"
#include "tovask/moves/pack.h"
#include "tovask/screens/held_rows.h"
#include "tovask/screens/message_rows.h"

namespace qx::tovask {
namespace {

constexpr int PROGRESS_COLUMN = 40;

class PackScreen : public PackWatcher {
 public:
  explicit PackScreen(Console& console) : console_(console) {}

  void started(AreaNumber area) override {
    write_row(console_, STATUS_ROW, colour::Yellow, colour::Red,
              "  0% Complete (Area : " + std::to_string(value_of(area)) + ")\r", PROGRESS_COLUMN);
  }

  void percent(const std::string& text) override {
    console_.set_colors(colour::Yellow, colour::Red);
    console_.goto_xy(PROGRESS_COLUMN, STATUS_ROW);
    console_.write(text);
    console_.present();
  }

 private:
  Console& console_;
};

}  // namespace

void pack_area(TovaskState& state, AreaNumber area) {
  PackScreen screen(state.console);
  const Renumbering renumbering = pack_database(state.bbs, area, screen);
  carry_held_rows_over(state.bbs, state.list, state.source_area, area, renumbering);
}

}  // namespace qx::tovask
