// The libvterm wrapper: colours are read back from ANSI indexes into DOS
// numbers, the inverse of what the terminal backend sends.
#include "tests/e2e/terminal_emulator.h"

#include <vterm.h>

#include <utility>

#include "platform/console/cp437.h"

namespace qx::e2e {

namespace {

// ANSI order is red-green-blue, DOS order blue-green-red; the swap is its own inverse.
constexpr int ANSI_TO_DOS[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A default colour also carries an RGB or indexed type, so the default test has to come before the
// type test.
int dos_colour(const VTermColor& colour, int when_default) {
  if (VTERM_COLOR_IS_DEFAULT_FG(&colour) || VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
    return when_default;
  }
  if (!VTERM_COLOR_IS_INDEXED(&colour)) return -1;
  const int index = colour.indexed.idx;
  // ANSI red, index 1, becomes DOS 4; bright red, index 9, becomes 8 + 4 = 12.
  if (index < 8) return ANSI_TO_DOS[index];
  if (index < 16) return 8 + ANSI_TO_DOS[index - 8];
  return -1;
}

}  // namespace

TerminalEmulator::TerminalEmulator(int columns, int rows) : columns_(columns), rows_(rows) {
  vterm_ = vterm_new(rows, columns);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &TerminalEmulator::on_output, this);
  screen_ = vterm_obtain_screen(vterm_);
  // libvterm keeps the pointer to this table and does not copy it, so the table has to outlive the
  // constructor; one table serves all emulators because `this` is passed separately.
  static const VTermScreenCallbacks callbacks = [] {
    VTermScreenCallbacks c{};
    c.settermprop = [](VTermProp property, VTermValue* value, void* user) {
      return TerminalEmulator::on_property(property, value, user);
    };
    c.bell = &TerminalEmulator::on_bell;
    return c;
  }();
  vterm_screen_set_callbacks(screen_, &callbacks, this);
  // Without this libvterm ignores a program's switch to the alternate screen.
  vterm_screen_enable_altscreen(screen_, 1);
  // The callbacks are already set, so the properties this reset announces reach the fields.
  vterm_screen_reset(screen_, 1);
}

TerminalEmulator::~TerminalEmulator() {
  vterm_free(vterm_);
}

int TerminalEmulator::on_property(int property, const void* value, void* user) {
  auto* self = static_cast<TerminalEmulator*>(user);
  const auto* v = static_cast<const VTermValue*>(value);
  switch (property) {
    case VTERM_PROP_CURSORVISIBLE:
      self->cursor_visible_ = v->boolean;
      break;
    case VTERM_PROP_MOUSE:
      self->mouse_mode_ = v->number;
      break;
    case VTERM_PROP_ALTSCREEN:
      self->alternate_screen_ = v->boolean;
      break;
    default:
      break;
  }
  // 1 accepts the change; on 0 libvterm would not apply the property, so those not recorded here
  // are accepted too.
  return 1;
}

int TerminalEmulator::on_bell(void* user) {
  ++static_cast<TerminalEmulator*>(user)->bells_;
  return 1;
}

void TerminalEmulator::on_output(const char* bytes, size_t length, void* user) {
  static_cast<TerminalEmulator*>(user)->replies_.append(bytes, length);
}

void TerminalEmulator::feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
}

void TerminalEmulator::resize(int columns, int rows) {
  columns_ = columns;
  rows_ = rows;
  vterm_set_size(vterm_, rows, columns);
}

EmulatedCell TerminalEmulator::cell(int column, int row) const {
  VTermScreenCell raw{};
  EmulatedCell cell;
  // libvterm counts rows and columns from 0. A position outside the grid gives the default cell, a
  // blank in 7 on 0.
  if (!vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw)) return cell;
  cell.ch = raw.chars[0] == 0 ? U' ' : static_cast<char32_t>(raw.chars[0]);
  cell.bold = raw.attrs.bold;
  cell.blink = raw.attrs.blink;
  cell.foreground = dos_colour(raw.fg, 7);
  // Bold on DOS 6 reads as 14. The lower bound keeps the -1 of an RGB colour from turning into 7.
  if (cell.bold && cell.foreground >= 0 && cell.foreground < 8) cell.foreground += 8;
  cell.background = dos_colour(raw.bg, 0);
  return cell;
}

std::string TerminalEmulator::full_row_text(int row) const {
  std::string text;
  for (int column = 1; column <= columns_; ++column) append_utf8(text, cell(column, row).ch);
  return text;
}

std::string TerminalEmulator::row_text(int row) const {
  std::string text = full_row_text(row);
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole row is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::optional<CellPosition> TerminalEmulator::find(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row) {
    // The untrimmed row is searched, so text that ends in spaces can match too.
    const std::string line = full_row_text(row);
    const size_t at = line.find(text);
    if (at == std::string::npos) continue;
    // Count characters, not bytes, up to the match.
    int column = 1;
    // With two 3-byte characters before the match, at is 6 but the column is 3.
    for (size_t i = 0; i < at; ++i) {
      if ((static_cast<uint8_t>(line[i]) & 0xC0) != 0x80) ++column;
    }
    return CellPosition{column, row};
  }
  return std::nullopt;
}

std::string TerminalEmulator::dump() const {
  std::string text;
  for (int row = 1; row <= rows_; ++row) text += row_text(row) + "\n";
  return text;
}

CellPosition TerminalEmulator::cursor() const {
  VTermPos position{};
  vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
  return CellPosition{position.col + 1, position.row + 1};
}

std::string TerminalEmulator::take_replies() {
  // Empties the buffer as well, so each reply is handed out once.
  return std::exchange(replies_, {});
}

}  // namespace qx::e2e
