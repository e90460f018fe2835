/*
 * Draws a table of tagged files, tagged kilobytes and free space for the drives in use, with a
 * total row beneath. The tag figures come from one count made before the rows, while free space is
 * asked for drive by drive and summed on the way. Drawing does not wait, so a caller that wants
 * the table read calls the key wait after it.
 */
#include "tovask/screens/drive_summary.h"

#include "platform/console/colours.h"
#include "platform/console/key_press.h"
#include "tovask/screens/message_rows.h"
#include "tovask/screens/title_rows.h"
#include "tovask/tables/number_text.h"

namespace qx::tovask {

namespace {

constexpr int FIRST_DRIVE_ROW = 6;

// Dark grey for a zero, white otherwise.
int figure_colour(int64_t value) {
  return value == 0 ? colour::DarkGray : colour::White;
}

}  // namespace

void show_drive_summary(TovaskState& state) {
  Console& console = state.console;
  show_title_rows(state.ui);
  const char* const heads[] = {"             Tagged     Tagged     Free Disk",
                               "              Files   Size (K)     Space (K)"};
  for (int i = 0; i < 2; ++i) {
    console.goto_xy(1, 3 + i);
    console.set_colors(colour::Blue, colour::LightGray);
    console.clear_to_eol();
    console.write(heads[i]);
  }
  const TagTotals totals = state.tag_totals();
  int row = FIRST_DRIVE_ROW;
  int64_t total_free = 0;
  for (int drive = FIRST_TABLE_DRIVE; drive <= LAST_TABLE_DRIVE; ++drive) {
    // A skipped drive leaves no gap, as row advances only for drives in use: C and E alone stand
    // on rows 6 and 7.
    if (!state.areas.drives_in_use.test(static_cast<size_t>(drive))) continue;
    const auto d = static_cast<size_t>(drive);
    console.goto_xy(1, row++);
    console.set_colors(colour::Cyan, colour::Black);
    console.write("Drive ");
    console.write_char(static_cast<uint8_t>('A' + drive - 1));
    console.write(" : ");
    const int files_colour = figure_colour(totals.drive_tagged_files[d]);
    console.set_colors(files_colour, colour::Black);
    console.write_right(format_thousands(totals.drive_tagged_files[d]), 9);
    console.write("  ");
    const int size_colour = figure_colour(totals.drive_tagged_size[d]);
    console.set_colors(size_colour, colour::Black);
    // Division drops the remainder, so 1023 bytes come to 0 here, though the colour goes by the
    // bytes.
    console.write_right(format_thousands(totals.drive_tagged_size[d] / 1024), 9);
    console.write("    ");
    const int64_t free = state.bbs.files().free_space(drive);
    // A negative figure means offline and stays out of total_free, which it would otherwise lower.
    if (free >= 0) {
      console.write_right(format_thousands(free / 1024), 10);
      total_free += free;
    } else {
      console.set_colors(colour::DarkGray, colour::Black);
      console.write("   OFFLINE");
    }
  }
  // row is already one past the last drive, so a row is left between: two drives put the totals on
  // row 9.
  console.goto_xy(1, row + 1);
  console.set_colors(colour::Cyan, colour::Black);
  console.write("Total   : ");
  console.set_colors(colour::White, colour::Black);
  console.write_right(format_thousands(totals.tagged_count), 9);
  console.set_colors(colour::LightCyan, colour::Black);
  console.write("  ");
  console.set_colors(colour::White, colour::Black);
  console.write_right(format_thousands(totals.tagged_size / 1024), 9);
  console.set_colors(colour::LightCyan, colour::Black);
  console.write("    ");
  // Bytes are summed before dividing, so two drives with 1536 bytes free show 1 each but 3 in
  // total.
  console.write_right(format_thousands(total_free / 1024), 10);
}

void wait_key_on_message_row(TovaskState& state) {
  Console& console = state.console;
  message_row(console, colour::White, colour::Red,
              "                                Hit Any Key : ");
  (void)read_key_press(console);
  message_row(console, colour::LightGray, colour::Black);
}

}  // namespace qx::tovask
