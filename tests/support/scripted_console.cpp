// The scripted console: script items are taken one at a time, each taking a
// copy of the screen with it, so failures and assertions can show what the
// operator saw.
#include "tests/support/scripted_console.h"

namespace qx {

namespace {

// A program that waits this often in a row with nothing taken from the script
// does not read what comes next (a mouse event where it reads only keys); it
// would wait forever, so the test fails instead of hanging.
constexpr int IDLE_WAIT_LIMIT = 100;

}  // namespace

ScriptItem keys(std::string_view text) {
  ScriptItem item;
  for (char ch : text) item.parts_.emplace_back(Key(ch));
  return item;
}

ScriptedConsole::ScriptedConsole(std::initializer_list<ScriptItem> script) {
  add(script);
}

void ScriptedConsole::add(std::initializer_list<ScriptItem> more) {
  for (const ScriptItem& item : more) add_item(item);
}

void ScriptedConsole::add_item(const ScriptItem& item) {
  for (const ScriptItem::Part& part : item.parts()) {
    if (std::holds_alternative<MouseEvent>(part)) mouse_present_ = true;
    script_.push_back(part);
  }
}

bool ScriptedConsole::next_is_key() const {
  return !script_.empty() && std::holds_alternative<Key>(script_.front());
}

ScriptItem::Part ScriptedConsole::take() {
  screens_at_items_.push_back(screen_);
  ScriptItem::Part part = script_.front();
  script_.pop_front();
  idle_waits_ = 0;
  return part;
}

void ScriptedConsole::fail(const std::string& why) const {
  throw ScriptExhausted(why + " after " + std::to_string(items_taken()) +
                        " script items; the screen:\n" + screen_.dump());
}

bool ScriptedConsole::key_pressed() { return pending_scan_ >= 0 || next_is_key(); }

void ScriptedConsole::await_input() {
  if (key_pressed()) return;
  if (script_.empty()) fail("the program waits for a key and the script ran out");
  if (++idle_waits_ > IDLE_WAIT_LIMIT) {
    fail("the program waits for a key and the script's next item is a mouse event it does not "
         "read");
  }
}

uint8_t ScriptedConsole::read_key() {
  if (pending_scan_ >= 0) {
    const auto scan_code = static_cast<uint8_t>(pending_scan_);
    pending_scan_ = -1;
    return scan_code;
  }
  // Mouse events do not come through the keyboard: one the program did not read
  // still moves the pointer and counts its presses.
  while (!script_.empty() && !next_is_key()) apply(std::get<MouseEvent>(take()));
  if (script_.empty()) fail("the program reads a key and the script ran out");
  const Key key = std::get<Key>(take());
  if (key.is_extended()) {
    pending_scan_ = key.scan;
    return 0;
  }
  return key.ch;
}

void ScriptedConsole::delay(int milliseconds) {
  if (milliseconds > 0) clock_ms_ += milliseconds;
}

void ScriptedConsole::sound(int hertz) {
  no_sound();
  tones_.push_back(Tone{hertz, clock_ms_, 0});
  sounding_ = true;
}

void ScriptedConsole::no_sound() {
  if (!sounding_) return;
  tones_.back().length_ms = clock_ms_ - tones_.back().start_ms;
  sounding_ = false;
}

std::vector<Tone> ScriptedConsole::tones() const {
  std::vector<Tone> result = tones_;
  if (sounding_) result.back().length_ms = clock_ms_ - result.back().start_ms;
  return result;
}

const Screen& ScriptedConsole::screen_at_key(size_t i) const {
  if (i >= screens_at_items_.size()) {
    throw std::out_of_range("script item " + std::to_string(i) + " was not taken; " +
                            std::to_string(items_taken()) + " were");
  }
  return screens_at_items_[i];
}

void ScriptedConsole::apply(const MouseEvent& mouse) {
  // A press is reported where the pointer is.
  pointer_ = MouseState{mouse.buttons, mouse.column, mouse.row, mouse.buttons ? mouse.column : 0,
                        mouse.buttons ? mouse.row : 0};
  for (int button = 0; button < 2; ++button) {
    if (mouse.buttons & (1 << button)) ++presses_[button];
  }
}

MouseState ScriptedConsole::read_mouse() {
  if (!script_.empty() && !next_is_key()) {
    apply(std::get<MouseEvent>(take()));
    return pointer_;
  }
  // Between script items no button is held; the pointer stays where it was.
  return MouseState{0, pointer_.column, pointer_.row, 0, 0};
}

void ScriptedConsole::place_mouse(int column, int row) {
  pointer_.column = column;
  pointer_.row = row;
}

bool ScriptedConsole::presses_pending(int button) {
  if (button < 0 || button > 1) return false;
  const bool pending = presses_[button] > 0;
  presses_[button] = 0;
  return pending;
}

std::string screen_text(const Screen& screen) {
  std::string text;
  for (int row = 1; row <= SCREEN_ROWS; ++row) text += screen.row_text(row);
  return text;
}

}  // namespace qx
