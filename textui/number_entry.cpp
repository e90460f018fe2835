// The number entry with range check.
#include "textui/number_entry.h"

#include <optional>
#include <string>

#include "textui/field_editor.h"
#include "textui/key_reader.h"
#include "textui/message_wait.h"
#include "textui/prompt_layout.h"
#include "textui/text_shapes.h"

namespace qx {

namespace {

constexpr uint16_t LARGEST_NUMBER = 65535;

// The digits as a number; nothing when the text is empty or holds anything
// else. Numbers too large for 32 bits stay at the largest 32-bit value: they are
// out of every range just the same.
std::optional<uint32_t> parse_number(const std::string& text) {
  if (text.empty()) {
    return std::nullopt;
  }
  uint64_t number = 0;
  for (const char ch : text) {
    if (ch < '0' || ch > '9') {
      return std::nullopt;
    }
    number = std::min<uint64_t>(number * 10 + static_cast<uint64_t>(ch - '0'), UINT32_MAX);
  }
  return static_cast<uint32_t>(number);
}

std::string range_message(uint16_t minimum, uint16_t maximum) {
  const std::string text = "Error value must be in the range " + number_text(minimum) + " to " +
                           number_text(maximum) + " - press any key to resume";
  return centre_text(cut_text(text), TEXT_MAX, ' ');
}

}  // namespace

void number_entry(TextUi& ui, const NumberField& question, uint16_t& value) {
  const FieldSettings& settings = ui.field_settings;
  const uint16_t maximum = question.maximum == 0 ? LARGEST_NUMBER : question.maximum;
  const uint16_t minimum = question.minimum >= maximum ? 0 : question.minimum;
  // A value outside the range is the minimum from here on, also for a caller
  // whose entry ends without a number.
  if (value < minimum || value > maximum) {
    value = minimum;
  }
  std::string text = value == 0 && settings.zero_as_blank ? "" : number_text(value);

  const CellPosition field = layout_prompt(ui, question.column, question.row, question.box_style,
                                          question.prompt, question.width);
  const int message_row = message_row_for(ui, field.row);
  for (;;) {
    edit_field(ui,
               {.column = field.column,
                .row = field.row,
                .width = question.width,
                .colours = settings.field_colours,
                .kind = FieldKind::digits},
               text);
    if ((ui.last_exit_key == key::Esc && settings.esc_allowed) ||
        (text.empty() && settings.empty_allowed)) {
      ui.entry_empty = text.empty();
      return;
    }
    const std::optional<uint32_t> number = parse_number(text);
    if (number && *number >= minimum && *number <= maximum) {
      value = static_cast<uint16_t>(*number);
      return;
    }
    const std::string message =
        number ? range_message(minimum, maximum)
               : centre_text("Invalid number - press any key to resume", TEXT_MAX, ' ');
    beep(ui);
    const uint8_t answer = show_message_wait(ui, 1, message_row, settings.message_colours.foreground,
                                             settings.message_colours.background, message);
    if (answer == key::Esc) {
      text = number_text(value);
    }
  }
}

}  // namespace qx
