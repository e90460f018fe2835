// A terminal emulator in memory (libvterm): bytes a program sends go in, cells
// come out with their characters and colours given back as DOS colour numbers,
// so a test can check what a real terminal would show.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/console/screen.h"

struct VTerm;
struct VTermScreen;

namespace qx::e2e {

struct EmulatedCell {
  char32_t ch = ' ';
  int foreground = 7;  // DOS colour 0-15; bold on a dark colour counts as bright; -1 for RGB
  int background = 0;  // DOS colour 0-7
  bool blink = false;
  bool bold = false;
};

class TerminalEmulator {
 public:
  TerminalEmulator(int columns, int rows);
  ~TerminalEmulator();
  TerminalEmulator(const TerminalEmulator&) = delete;
  TerminalEmulator& operator=(const TerminalEmulator&) = delete;

  void feed(std::string_view bytes);
  void resize(int columns, int rows);
  int columns() const { return columns_; }
  int rows() const { return rows_; }

  // Cells by column and row from 1.
  EmulatedCell cell(int column, int row) const;
  // The row as UTF-8, trailing blanks removed.
  std::string row_text(int row) const;
  // UTF-8 text within one row.
  std::optional<CellPosition> find(std::string_view text) const;
  std::string dump() const;

  CellPosition cursor() const;
  bool cursor_visible() const { return cursor_visible_; }
  bool mouse_reporting() const { return mouse_mode_ != 0; }
  bool alternate_screen() const { return alternate_screen_; }
  int bells() const { return bells_; }
  // What the terminal answered (to queries), to be sent back to the program.
  std::string take_replies();

 private:
  std::string full_row_text(int row) const;
  static int on_property(int property, const void* value, void* user);
  static int on_bell(void* user);
  static void on_output(const char* bytes, size_t length, void* user);

  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  int columns_, rows_;
  bool cursor_visible_ = true;
  int mouse_mode_ = 0;
  bool alternate_screen_ = false;
  int bells_ = 0;
  std::string replies_;
};

}  // namespace qx::e2e
