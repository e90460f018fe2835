// Asking for a number with a range check: a prompt, a digits-only field, and a
// message on the field's message row for text that is no number or a number
// outside the range, until a valid number is entered or the entry is left.
#pragma once

#include <cstdint>
#include <string_view>

#include "textui/text_ui.h"

namespace qx {

// The question: a field of width digits laid out with the prompt (and box) at
// (column, row), and the range a number must be in. A maximum of 0 means 65535;
// a minimum not below the maximum means 0.
struct NumberField {
  int column = 1;
  int row = 1;
  int width = 1;
  std::string_view prompt;
  int box_style = 0;
  uint16_t minimum = 0;
  uint16_t maximum = 0;
};

// Lets the operator edit value in the field. A number in the range is stored in
// value; ESC, or an empty field, leaves value as it was and sets entry_empty
// when the field was empty. A value outside the range is set to the minimum
// before the entry starts.
void number_entry(TextUi& ui, const NumberField& question, uint16_t& value);

}  // namespace qx
