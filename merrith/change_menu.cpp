// The change menu: one letter picks one setting, its question is answered, and
// a change pass writes the answer into every tagged area.
#include "merrith/change_menu.h"

#include "merrith/banner.h"
#include "merrith/change_pass.h"
#include "merrith/flag_sets.h"
#include "merrith/letter_changes.h"
#include "platform/console/colours.h"
#include "platform/console/key_press.h"

namespace qx::merrith {

namespace {

// Display text only: a new setting also needs its key in MENU_KEYS and a branch or table row in
// ask_change.
constexpr std::string_view MENU_LINES[] = {
    "A - Group Number                       N - Kill File Not Downloaded by Days",
    "B - AltGroup 1                         O - Kill Files By Age in Days",
    "C - AltGroup 2                         P - Add Password For Tagged Areas",
    "D - AltGroup 3                         Q - Area To Move Old Files To",
    "E - Include Listings in All Groups     R - Age Restriction On Area",
    "F - Include in New Files Scan          S - Convert To Which Extension",
    "G - Include In Upload Dupe Scan        T - Default Cost Of Files",
    "H - Permit Long Descriptions           U - Alternate Upload Area",
    "I - Area Is On CDROM                   V - Upload Security Level",
    "J - Free Files                         W - List Security Level",
    "K - Direct Downloads                   X - Download Security Level",
    "L - Allow Users To Password Uploads    Y - Security Flags",
    "M - Scan Uploads                       Z - CDROM Media Device",
};

// ESC and the letters; every other key is passed over.
constexpr std::string_view MENU_KEYS = "\033ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The banner clears the screen and leaves the cursor on row 5, so the thirteen menu lines fill
// rows 7 to 19 and the prompt stands on row 21, above the progress line of a pass on row 24.
void draw_change_menu(Console& console) {
  show_banner(console);
  console.set_colors(colour::White, colour::Black);
  console.write("You may Globally Change ONE of the following:");
  console.line_feed();
  console.line_feed();
  console.set_colors(colour::Cyan, colour::Black);
  for (std::string_view line : MENU_LINES) {
    console.write(line);
    console.line_feed();
  }
  console.line_feed();
  console.set_colors(colour::White, colour::Black);
  console.write("What do you wish to change or [ESC] to Abort : ");
}

// Y is taken out first because change_flag_set does its own check for tagged areas and runs its
// own pass.
void run_letter(MerrithState& state, char letter) {
  if (letter == 'Y') {
    change_flag_set(state);
    return;
  }
  // Checked before the question, so nobody answers one that has no area to act on.
  if (!require_tagged_areas(state)) return;
  // An empty result means the question was left without an answer; no pass runs and the area file
  // is not opened.
  if (std::optional<AreaChange> change = ask_change(state, letter)) change_pass(state, *change);
}

}  // namespace

void show_change_menu(MerrithState& state) {
  // The menu is drawn afresh after each letter, since questions, warnings and progress lines write
  // over it.
  for (;;) {
    draw_change_menu(state.console);
    const Key key = read_one_of(state.console, MENU_KEYS);
    if (key == Key::Esc) return;
    run_letter(state, static_cast<char>(key.ch));
  }
}

}  // namespace qx::merrith
