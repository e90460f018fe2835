// The console of the screen tests: keys (and mouse events) come from a script,
// delays advance a virtual clock, tones and beeps are recorded, and the screen
// is kept as it stood when each script item was taken, so a test can assert on
// what the operator saw when pressing key N. Running out of script throws
// ScriptExhausted with the screen in its message.
//
//   ScriptedConsole console({Key::Down, Key::AltM, 't', keys("1001"), Key::Enter});
//   run_program(console, process);
//   EXPECT_EQ(console.screen().row_text_trimmed(12), "...");
//   EXPECT_TRUE(console.screen_at_key(2).find("Tagged"));
#pragma once

#include <chrono>
#include <concepts>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <ranges>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "platform/console/console.h"
#include "platform/console/keys.h"

namespace qx {

// The mouse as one script item: its buttons (bit 0 left, bit 1 right) and the
// cell the pointer is at when the program next reads the mouse.
struct MouseEvent {
  int buttons = 0;
  int column = 40;
  int row = 13;
};

inline constexpr int LEFT_BUTTON = 1, RIGHT_BUTTON = 2;

// A press of buttons with the pointer where get_key puts it (the middle).
inline MouseEvent mouse_click(int buttons) {
  return MouseEvent{buttons, 40, 13};
}
// The pointer moved to a cell, no button down.
inline MouseEvent mouse_move(int column, int row) {
  return MouseEvent{0, column, row};
}

// One entry of a script: a key, a character, a mouse event or typed text.
class ScriptItem {
 public:
  ScriptItem(Key key) : parts_{key} {}             // NOLINT: scripts read as lists
  ScriptItem(char ch) : parts_{Key(ch)} {}         // NOLINT
  ScriptItem(MouseEvent mouse) : parts_{mouse} {}  // NOLINT
  using Part = std::variant<Key, MouseEvent>;
  const std::vector<Part>& parts() const { return parts_; }

 private:
  friend ScriptItem keys(std::string_view text);
  ScriptItem() = default;
  std::vector<Part> parts_;
};

// Typed text: one key per character, e.g. keys("1001").
ScriptItem keys(std::string_view text);

// Thrown when the program wants a key and the script has none left.
class ScriptExhausted : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Tone {
  int hertz;
  int64_t start_ms;   // on the virtual clock
  int64_t length_ms;  // until no_sound, another sound, or now
  bool operator==(const Tone&) const = default;
};

class ScriptedConsole : public Console {
 public:
  // A script with a mouse event in it gives a console with a mouse.
  ScriptedConsole(std::initializer_list<ScriptItem> script = {});

  // Appends to the script (also after the program has run): script items, or
  // a list of anything that makes one (keys, characters, mouse events).
  void add(std::initializer_list<ScriptItem> more);
  template <std::ranges::input_range Items>
  requires std::convertible_to<std::ranges::range_reference_t<const Items>, ScriptItem>
  void add(const Items& more) {
    for (const auto& item : more) add_item(ScriptItem(item));
  }
  void set_mouse_present(bool present) { mouse_present_ = present; }

  // What happened.
  int64_t elapsed_ms() const { return clock_ms_; }
  int bells() const { return bells_; }
  std::vector<Tone> tones() const;
  size_t items_taken() const { return screens_at_items_.size(); }
  size_t items_left() const { return script_.size(); }
  // The screen when script item i (from 0; typed text counts one per
  // character) was taken. Throws std::out_of_range for an item not yet taken.
  const Screen& screen_at_key(size_t i) const;

  bool key_pressed() override;
  void await_input() override;
  uint8_t read_key() override;
  void delay(int milliseconds) override;
  void sound(int hertz) override;
  void no_sound() override;
  void bell() override { ++bells_; }
  void present() override {}

  bool mouse_present() override { return mouse_present_; }
  MouseState read_mouse() override;
  void place_mouse(int column, int row) override;
  bool presses_pending(int button) override;

 private:
  void add_item(const ScriptItem& item);
  bool next_is_key() const;
  ScriptItem::Part take();
  void apply(const MouseEvent& mouse);
  [[noreturn]] void fail(const std::string& why) const;

  std::deque<ScriptItem::Part> script_;
  std::vector<Screen> screens_at_items_;
  bool mouse_present_ = false;
  MouseState pointer_;
  int presses_[2] = {0, 0};
  int pending_scan_ = -1;  // the second code of an extended key, when due
  int64_t clock_ms_ = 0;
  int bells_ = 0;
  std::vector<Tone> tones_;
  bool sounding_ = false;
  int idle_waits_ = 0;
};

// A scripted console that, as a terminal does, takes a moment for each change
// of the screen: a program that draws its progress gives another thread of
// the test (a node of an online BBS) time to work while it runs.
class PacedConsole : public ScriptedConsole {
 public:
  explicit PacedConsole(std::chrono::microseconds per_write = std::chrono::microseconds(10))
      : per_write_(per_write) {}

 protected:
  void after_write() override { std::this_thread::sleep_for(per_write_); }

 private:
  std::chrono::microseconds per_write_;
};

// The screen's rows one after another, so a text that the console wrapped at
// the right edge reads whole.
std::string screen_text(const Screen& screen);

}  // namespace qx
