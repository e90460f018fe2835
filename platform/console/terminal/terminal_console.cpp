// Key waiting, rendering and the mouse over the terminal device.
#include "platform/console/terminal/terminal_console.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace qx {

namespace {

using Clock = std::chrono::steady_clock;

constexpr auto PRESENT_INTERVAL = std::chrono::milliseconds(30);
// A job asks for a key between its steps, a search once a description: the
// terminal is looked at once a millisecond at most, which no typist can tell.
constexpr auto INPUT_CHECK_INTERVAL = std::chrono::milliseconds(1);
// Ctrl-Z: raw mode takes the terminal's signal keys away, so the console stops
// the program itself, as the shell's job control expects.
constexpr uint8_t SUSPEND_KEY = 26;
// A wheel notch moves the pointer two cells: one more than the key reader's
// threshold, so each notch counts as a push.
constexpr int WHEEL_STEP = 2;

}  // namespace

// Nothing is drawn yet: the first frame comes when the program first waits or
// shows its progress, and a start that is over within PRESENT_INTERVAL draws
// its first screen only, not the empty one before it.
TerminalConsole::TerminalConsole(TerminalOptions options)
    : options_(options),
      device_(screen_),
      renderer_(device_.glyphs()),
      last_present_(Clock::now()) {
  for (auto& [bytes, key] : device_.described_keys()) decoder_.add_sequence(bytes, key);
}

void TerminalConsole::present() {
  if (Clock::now() - last_present_ >= PRESENT_INTERVAL) render_now();
}

void TerminalConsole::render_now() {
  const TerminalShape shape = device_.shape();
  const std::string bytes = renderer_.render(screen_, shape);
  if (!bytes.empty()) device_.send(bytes);
  rendered_version_ = screen_.version();
  last_present_ = Clock::now();
}

void TerminalConsole::after_write() { present(); }

bool TerminalConsole::key_pressed() {
  if (!codes_.empty()) return true;
  present();
  pump_if_due();
  return !codes_.empty();
}

void TerminalConsole::pump_if_due() {
  const auto now = Clock::now();
  if (now - last_input_check_ < INPUT_CHECK_INTERVAL) return;
  last_input_check_ = now;
  pump(0);
}

void TerminalConsole::await_input() {
  if (!codes_.empty()) return;
  if (screen_.version() != rendered_version_) render_now();
  suspend_if_asked();
  pump(-1);
}

uint8_t TerminalConsole::read_key() {
  render_now();
  for (;;) {
    suspend_if_asked();
    if (!codes_.empty()) break;
    pump(-1);
  }
  const uint8_t code = codes_.front();
  codes_.pop_front();
  return code;
}

void TerminalConsole::suspend_if_asked() {
  if (!suspend_asked_) return;
  suspend_asked_ = false;
  device_.suspend();
  redraw_all();
}

void TerminalConsole::redraw_all() {
  renderer_.invalidate();
  render_now();
}

void TerminalConsole::take_wake() {
  const WakeReasons reasons = device_.take_wake();
  if (reasons.stop_asked) suspend_asked_ = true;
  if (reasons.continued) device_.take_back();
  if (reasons.resized || reasons.continued) redraw_all();
}

void TerminalConsole::pump(int timeout_ms) {
  pollfd fds[2] = {{device_.input_fd(), POLLIN, 0}, {device_.wake_fd(), POLLIN, 0}};
  const nfds_t count = device_.wake_fd() >= 0 ? 2 : 1;
  bool waited_for_rest = false;
  for (;;) {
    const int ready = poll(fds, count, timeout_ms);
    if (ready < 0 && errno != EINTR) return;
    if (ready > 0 && count == 2 && (fds[1].revents & POLLIN)) take_wake();
    if (ready > 0 && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      char buffer[4096];
      const ssize_t got = ::read(device_.input_fd(), buffer, sizeof buffer);
      // The terminal is gone: end as a hang-up does, with the terminal restored.
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) std::raise(SIGHUP);
      if (got > 0) decoder_.feed(std::string_view(buffer, static_cast<size_t>(got)));
    }
    while (auto event = decoder_.next(waited_for_rest)) take(*event);
    if (!decoder_.unfinished() || waited_for_rest) return;
    // An unfinished sequence: wait the ESC delay for its rest, then take what is there.
    timeout_ms = options_.escape_delay_ms;
    waited_for_rest = true;
    fds[1].events = 0;
  }
}

void TerminalConsole::take(const InputEvent& event) {
  if (const Key* key = std::get_if<Key>(&event)) {
    if (*key == Key::character(SUSPEND_KEY)) {
      suspend_asked_ = true;
      return;
    }
    codes_.push_back(key->ch);
    if (key->is_extended()) codes_.push_back(key->scan);
  } else {
    take(std::get<MouseReport>(event));
  }
}

void TerminalConsole::take(const MouseReport& report) {
  switch (report.kind) {
    case MouseReport::PRESS:
    case MouseReport::RELEASE: {
      // The older report form says only that some button went up (button 3).
      if (report.kind == MouseReport::RELEASE && report.button == 3) {
        held_ = 0;
        return;
      }
      // The middle button has no use here.
      const int bit = report.button == 0 ? 1 : report.button == 2 ? 2 : 0;
      if (bit == 0) return;
      if (report.kind == MouseReport::RELEASE) {
        held_ &= ~bit;
        return;
      }
      held_ |= bit;
      pressed_unread_ |= bit;
      pointer_.press_column = report.column;
      pointer_.press_row = report.row;
      ++presses_[bit - 1];
      return;
    }
    case MouseReport::WHEEL:
      if (report.button == 0) pointer_.row -= WHEEL_STEP;
      if (report.button == 1) pointer_.row += WHEEL_STEP;
      if (report.button == 2) pointer_.column -= WHEEL_STEP;
      if (report.button == 3) pointer_.column += WHEEL_STEP;
      return;
    case MouseReport::MOTION:
      return;
  }
}

void TerminalConsole::delay(int milliseconds) {
  render_now();
  const auto deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return;
    // Only the wake pipe is watched: keys typed meanwhile wait in the terminal.
    pollfd wake{device_.wake_fd(), POLLIN, 0};
    if (poll(&wake, wake.fd >= 0 ? 1 : 0, static_cast<int>(left) + 1) > 0) take_wake();
  }
}

void TerminalConsole::sound(int /*hertz*/) {
  // A terminal has no tones; the start of one rings the bell once.
  if (!sounding_) bell();
  sounding_ = true;
}

void TerminalConsole::bell() {
  device_.send("\a");
}

bool TerminalConsole::mouse_present() {
  // Mouse reporting starts when a program first asks for the mouse, so a
  // program without a mouse leaves the terminal's own text selection alone.
  if (!mouse_on_ && options_.mouse_allowed && device_.mouse_supported()) {
    device_.enable_mouse();
    mouse_on_ = true;
  }
  return mouse_on_;
}

MouseState TerminalConsole::read_mouse() {
  pump_if_due();
  // A click that came and went between two reads still counts as held once.
  MouseState state{held_ | pressed_unread_, pointer_.column, pointer_.row, pointer_.press_column,
                   pointer_.press_row};
  pressed_unread_ = 0;
  return state;
}

void TerminalConsole::place_mouse(int column, int row) {
  pointer_.column = column;
  pointer_.row = row;
}

bool TerminalConsole::presses_pending(int button) {
  if (button < 0 || button > 1) return false;
  pump_if_due();
  const bool pending = presses_[button] > 0;
  presses_[button] = 0;
  return pending;
}

}  // namespace qx
