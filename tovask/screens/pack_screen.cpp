#include "tovask/screens/pack_screen.h"

#include "platform/console/colours.h"
#include "tovask/screens/held_rows.h"
#include "tovask/moves/pack.h"

namespace qx::tovask {
namespace {

constexpr int PROGRESS_COLUMN = 40;
constexpr int PROGRESS_ROW = 24;

class PackScreen : public PackWatcher {
 public:
  explicit PackScreen(Console& console) : console_(console) {}

  void started(AreaNumber area) override {
    console_.goto_xy(PROGRESS_COLUMN, PROGRESS_ROW);
    console_.set_colors(colour::Yellow, colour::Red);
    console_.clear_to_eol();
    console_.write("  0% Complete (Area : " + std::to_string(value_of(area)) + ")\r");
  }

  void percent(const std::string& text) override {
    console_.set_colors(colour::Yellow, colour::Red);
    console_.goto_xy(PROGRESS_COLUMN, PROGRESS_ROW);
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
  carry_held_rows_over(state.list, state.source_area, area, renumbering);
}

}  // namespace qx::tovask
