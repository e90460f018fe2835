// Placing a field with its prompt and box, and its message row.
#include "textui/prompt_layout.h"

#include <algorithm>

#include "textui/boxes.h"
#include "textui/screen_write.h"
#include "textui/text_shapes.h"

namespace qx {

namespace {

// Works out where a prompt, its optional box and its field fit on the screen, draws prompt and
// box, and hands back the field's first cell. Row and column are corrected first, then the
// prompt's place sets the width, and the width may push the layout left. The box is drawn before
// the prompt, because a prompt on the top or bottom line overwrites part of that line.
enum class PromptPlace { field_row, top_line, bottom_line };

}  // namespace

CellPosition layout_prompt(TextUi& ui, int column, int row, int box_style,
                           std::string_view prompt, int width) {
  const FieldSettings& settings = ui.field_settings;
  prompt = cut_text(prompt);
  const bool boxed = box_style > 0;
  const int frame = boxed ? 1 : 0;  // the box's line or column around the layout
  if (row - frame < 1 || row - frame > ui.screen_rows) {
    row = 2;
  }
  if (column == 0) {
    column = 2;
  }

  PromptPlace place = PromptPlace::field_row;
  if (boxed && prompt.size() >= 2 && (prompt.front() == '^' || prompt.front() == '_')) {
    place = prompt.front() == '^' ? PromptPlace::top_line : PromptPlace::bottom_line;
    prompt.remove_prefix(1);
  }
  const int prompt_length = static_cast<int>(prompt.size());
  // One column more than prompt and field need: the right line in a box, a spare blank without
  // one. Prompt 10 and width 5 give 16, so an unboxed layout asked for at column 70 moves to 65,
  // with the field in 75 to 79.
  const int inner = place == PromptPlace::field_row ? width + prompt_length + 1
                                                    : std::max(prompt_length, width) + 1;

  // Keep the whole layout within the 80 columns.
  if (!boxed && column + inner - 1 > SCREEN_COLUMNS) {
    column = SCREEN_COLUMNS + 1 - inner;
  } else if (boxed && column + inner > SCREEN_COLUMNS) {
    column = SCREEN_COLUMNS - inner;
  }

  if (boxed) {
    draw_filled_box(ui, column, row - 1, column + inner, row + 1, settings.box_colours.foreground,
                    settings.box_colours.background, box_style);
  }
  if (!prompt.empty()) {
    const ColourPair colours = settings.prompt_colours;
    switch (place) {
      case PromptPlace::field_row:
        write_at(ui, column + frame, row, colours.foreground, colours.background, prompt);
        break;
      case PromptPlace::top_line:
        write_at(ui, column + 1, row - 1, colours.foreground, colours.background, prompt);
        break;
      case PromptPlace::bottom_line:
        // Ends the prompt one column before the box's bottom right corner.
        write_at(ui, column + inner - prompt_length, row + 1, colours.foreground,
                 colours.background, prompt);
        break;
    }
  }

  if (place == PromptPlace::field_row) {
    return {column + prompt_length + frame, row};
  }
  return {column + 1, row};
}

int message_row_for(const TextUi& ui, int row) {
  // A configured row below the last screen row counts as not set.
  if (ui.field_settings.message_row != 0 && ui.field_settings.message_row <= ui.screen_rows) {
    return ui.field_settings.message_row;
  }
  return row < ui.screen_rows ? row + 1 : row - 1;
}

}  // namespace qx
