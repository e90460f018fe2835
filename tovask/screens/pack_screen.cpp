/*
 * Packs one area's database with the progress on row 24, then brings the rows held in the list
 * into line with the new record numbers. pack_area hands a PackScreen to pack_database, which
 * reports its progress through it. A busy area ends the work early with a note, while late writes
 * are noted only after the rows have been carried over.
 */
#include "tovask/screens/pack_screen.h"

#include <cctype>
#include <string>

#include "platform/console/colours.h"
#include "platform/console/key_press.h"
#include "tovask/screens/held_rows.h"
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
    // started() ends with a carriage return, so the column is set again; only the figure is
    // overwritten and the area number after it stays.
    console_.goto_xy(PROGRESS_COLUMN, PROGRESS_ROW);
    console_.write(text);
    console_.present();
  }

 private:
  Console& console_;
};

// A pack that left the area as it was, or could not carry all the BBS wrote
// meanwhile, says so on row 24 and waits for a key before the screen goes on.
void show_pack_note(Console& console, std::string text) {
  // The cast keeps characters above 127 from reaching toupper as negative values, which it does
  // not accept.
  text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  console.goto_xy(1, PROGRESS_ROW);
  console.set_colors(colour::Yellow, colour::Red);
  console.clear_to_eol();
  console.write(text + ". Hit Any Key");
  (void)read_key_press(console);
}

}  // namespace

void pack_area(TovaskState& state, AreaNumber area) {
  PackScreen screen(state.console);
  const PackResult result = pack_database(state.bbs, area, screen);
  if (result.busy) {
    show_pack_note(state.console, busy_area_text(area));
    // A busy pack changed no record numbers, so there is nothing to carry over.
    return;
  }
  carry_held_rows_over(state.bbs, state.list, state.source_area, area, result.renumbering);
  if (const std::string late = late_writes_text(result); !late.empty()) {
    show_pack_note(state.console, late);
  }
}

}  // namespace qx::tovask
