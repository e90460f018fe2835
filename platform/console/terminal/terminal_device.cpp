// Terminal set-up and tear-down. Signal handlers can only reach the terminal
// through one pointer to the device that is active (there is one terminal per
// process); everything they do is async-signal-safe: write(), tcsetattr() and
// table lookups into fixed buffers.
#include "platform/console/terminal/terminal_device.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstring>

#include "platform/console/terminal/terminal_glyphs.h"
#include "platform/console/terminal/terminfo.h"

namespace qx {

namespace {

struct ActiveTerminal {
  const Screen* screen = nullptr;
  const GlyphSet* glyphs = nullptr;
  int output_fd = 1;
  int input_fd = 0;
  termios saved{};
  const char* leave = nullptr;
  size_t leave_length = 0;
  std::atomic<bool> restored{true};
  // Whether the terminal has had the enter sequence the leave one undoes: a
  // program that ends before it drew anything leaves the terminal's own
  // settings untouched.
  std::atomic<bool> entered{false};
  int wake_pipe[2] = {-1, -1};
  // Lock-free, so a handler may set them; taken with exchange, so a signal
  // between the look and the reset is never lost.
  std::atomic<bool> resized{false};
  std::atomic<bool> stop_asked{false};
  std::atomic<bool> continued{false};
};

// The one terminal of the process, for the signal handlers.
ActiveTerminal active;

constexpr int FATAL_SIGNALS[] = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGSEGV,
                                 SIGBUS,  SIGFPE, SIGILL, SIGABRT};
constexpr int WAKE_SIGNALS[] = {SIGWINCH, SIGTSTP, SIGCONT};
// Button presses and the wheel, in the SGR form that has no column limit.
constexpr std::string_view MOUSE_ON = "\x1b[?1000h\x1b[?1006h";

void write_all(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t written = ::write(fd, data, length);
    if (written < 0) {
      if (errno == EINTR || errno == EAGAIN) continue;
      return;
    }
    data += written;
    length -= static_cast<size_t>(written);
  }
}

// The longest glyph: a Unicode character of CP437 in UTF-8.
constexpr size_t LONGEST_GLYPH = 3;

// The rows down to the last one with text, each trimmed, in the glyphs of the
// normal screen: what a DOS program left visible stays visible after it ends.
void print_left_rows(const Screen& screen, const GlyphSet& glyphs, int fd) {
  int last_row = 0;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      const uint8_t ch = screen.ch(column, row);
      if (ch != ' ' && ch != 0 && ch != 255) last_row = row;
    }
  }
  char line[SCREEN_COLUMNS * LONGEST_GLYPH + 1];
  for (int row = 1; row <= last_row; ++row) {
    size_t length = 0, trimmed = 0;
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      const uint8_t ch = screen.ch(column, row);
      const std::string& glyph = glyphs.plain(ch);
      const size_t size = std::min(glyph.size(), LONGEST_GLYPH);
      std::memcpy(line + length, glyph.data(), size);
      length += size;
      if (ch != ' ' && ch != 0 && ch != 255) trimmed = length;
    }
    line[trimmed] = '\n';  // the terminal's own settings are back: LF is a new line
    write_all(fd, line, trimmed + 1);
  }
}

void restore_active() {
  if (active.restored.exchange(true)) return;
  if (active.entered) write_all(active.output_fd, active.leave, active.leave_length);
  tcsetattr(active.input_fd, TCSAFLUSH, &active.saved);
  if (active.screen && active.glyphs) {
    print_left_rows(*active.screen, *active.glyphs, active.output_fd);
  }
}

void on_fatal_signal(int signal_number) {
  restore_active();
  std::signal(signal_number, SIG_DFL);
  std::raise(signal_number);
}

// A resize, a stop asked for (SIGTSTP) and a continue (SIGCONT) are only
// noted here and taken at the console's next look at its input: a handler must
// not draw, and a stop in the middle of a write would leave half a sequence.
void on_wake_signal(int signal_number) {
  if (signal_number == SIGWINCH) active.resized = true;
  if (signal_number == SIGTSTP) active.stop_asked = true;
  if (signal_number == SIGCONT) active.continued = true;
  const int saved_errno = errno;
  const char byte = 1;
  [[maybe_unused]] ssize_t ignored = ::write(active.wake_pipe[1], &byte, 1);
  errno = saved_errno;
}

std::string capability(const char* name) {
  return terminfo_string(name);
}

void set_handler(int signal_number, void (*handler)(int)) {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = handler;
  sigaction(signal_number, &action, nullptr);
}

}  // namespace

bool TerminalDevice::usable(const std::string& term, std::string& error) {
  if (term.empty()) {
    error = "TERM is not set: run this program in a terminal (for example TERM=xterm-256color).";
    return false;
  }
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
    error = "This program needs a terminal for its input and output.";
    return false;
  }
  if (!terminfo_load(term, STDOUT_FILENO)) {
    error = "The terminal type \"" + term + "\" is unknown here (TERM).";
    return false;
  }
  if (capability("cup").empty()) {
    error = "The terminal type \"" + term +
            "\" cannot place the cursor; this program needs "
            "a full-screen terminal (for example TERM=xterm-256color).";
    return false;
  }
  return true;
}

TerminalDevice::TerminalDevice(const Screen& screen) {
  colours_ = terminfo_number("colors") >= 16 ? 16 : 8;
  back_colour_erase_ = terminfo_flag("bce");
  mouse_supported_ = !capability("kmous").empty();
  glyphs_ = terminal_glyphs();
  tcgetattr(input_fd_, &saved_);

  std::string alternate_on = capability("smcup");
  std::string alternate_off = capability("rmcup");
  // Without an alternate screen the program's screen is cleared away at the end.
  if (alternate_off.empty()) alternate_off = "\x1b[H\x1b[2J";
  // Alt is asked to come as ESC + key; the terminal's own setting is saved first
  // and given back at the end.
  enter_ = alternate_on + "\x1b[?1036s\x1b[?1036h";
  // After a stop that did not go through suspend() the terminal's own Alt
  // setting is still the saved one: only switch it again.
  take_back_ = alternate_on + "\x1b[?1036h";
  leave_ = "\x1b[0m\x1b[?1006l\x1b[?1000l\x1b[?1036r\x1b[0 q\x1b[?25h" + alternate_off;
  // A terminal drawn with its line-drawing set has the set made ready first
  // (enacs), and is left in its normal characters.
  if (!glyphs_.enter_line_drawing().empty()) {
    const std::string ready = capability("enacs");
    enter_ += ready;
    take_back_ += ready;
    leave_ = glyphs_.leave_line_drawing() + leave_;
  }

  if (active.wake_pipe[0] < 0 && pipe2(active.wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    active.wake_pipe[0] = active.wake_pipe[1] = -1;
  }
  active.screen = &screen;
  active.glyphs = &glyphs_;
  active.output_fd = output_fd_;
  active.input_fd = input_fd_;
  active.saved = saved_;
  active.leave = leave_.c_str();
  active.leave_length = leave_.size();
  active.entered = false;
  active.restored = false;

  for (int signal_number : FATAL_SIGNALS) set_handler(signal_number, on_fatal_signal);
  for (int signal_number : WAKE_SIGNALS) set_handler(signal_number, on_wake_signal);

  raw_ = saved_;
  // Every key comes as typed: no line editing, no echo, no signals from keys,
  // no CR to LF, and output without translations.
  raw_.c_iflag &=
      ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw_.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw_.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  raw_.c_cflag |= CS8;
  raw_.c_cc[VMIN] = 1;
  raw_.c_cc[VTIME] = 0;
  tcsetattr(input_fd_, TCSAFLUSH, &raw_);
  held_ = enter_;
}

TerminalDevice::~TerminalDevice() {
  restore();
}

void TerminalDevice::restore() {
  if (restored_) return;
  restored_ = true;
  restore_active();
  for (int signal_number : FATAL_SIGNALS) set_handler(signal_number, SIG_DFL);
  for (int signal_number : WAKE_SIGNALS) set_handler(signal_number, SIG_DFL);
}

void TerminalDevice::suspend() {
  // The terminal as an exit leaves it, but nothing printed: the shell's screen
  // comes back as it was.
  send(leave_);
  tcsetattr(input_fd_, TCSADRAIN, &saved_);
  set_handler(SIGTSTP, SIG_DFL);
  // Stops here until the shell continues the job. Without job control (no
  // shell to continue it) the kernel drops the stop and the program goes on.
  std::raise(SIGTSTP);
  set_handler(SIGTSTP, on_wake_signal);
  active.continued = false;
  tcsetattr(input_fd_, TCSAFLUSH, &raw_);
  send(enter_);
  if (mouse_on_) send(MOUSE_ON);
}

void TerminalDevice::take_back() {
  tcsetattr(input_fd_, TCSAFLUSH, &raw_);
  send(take_back_);
  if (mouse_on_) send(MOUSE_ON);
}

TerminalShape TerminalDevice::shape() const {
  winsize size{};
  TerminalShape shape;
  shape.colours = colours_;
  shape.back_colour_erase = back_colour_erase_;
  if (ioctl(output_fd_, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    shape.columns = size.ws_col;
    shape.rows = size.ws_row;
  }
  return shape;
}

std::vector<std::pair<std::string, Key>> TerminalDevice::described_keys() const {
  static constexpr std::pair<const char*, Key> NAMES[] = {
      {"kcuu1", Key::Up},   {"kcud1", Key::Down}, {"kcub1", Key::Left}, {"kcuf1", Key::Right},
      {"khome", Key::Home}, {"kend", Key::End},   {"kpp", Key::PgUp},   {"knp", Key::PgDn},
      {"kich1", Key::Ins},  {"kdch1", Key::Del},  {"kf1", Key::F1},     {"kf2", Key::F2},
      {"kf3", Key::F3},     {"kf4", Key::F4},     {"kf5", Key::F5},     {"kf6", Key::F6},
      {"kf7", Key::F7},     {"kf8", Key::F8},     {"kf9", Key::F9},     {"kf10", Key::F10},
      {"kf11", Key::F11},   {"kf12", Key::F12}};
  std::vector<std::pair<std::string, Key>> keys;
  for (const auto& [name, key] : NAMES) {
    std::string bytes = capability(name);
    // Only escape sequences: a single control byte keeps its own meaning.
    if (bytes.size() > 1 && bytes[0] == '\x1b') keys.emplace_back(std::move(bytes), key);
  }
  return keys;
}

void TerminalDevice::enable_mouse() {
  if (mouse_on_ || !mouse_supported_) return;
  if (held_.empty()) {
    send(MOUSE_ON);
  } else {
    held_ += MOUSE_ON;
  }
  mouse_on_ = true;
}

int TerminalDevice::wake_fd() const {
  return active.wake_pipe[0];
}

WakeReasons TerminalDevice::take_wake() {
  char buffer[64];
  while (::read(active.wake_pipe[0], buffer, sizeof buffer) > 0) {
  }
  return WakeReasons{active.resized.exchange(false), active.stop_asked.exchange(false),
                     active.continued.exchange(false)};
}

void TerminalDevice::send(std::string_view bytes) {
  if (held_.empty()) {
    write_all(output_fd_, bytes.data(), bytes.size());
    return;
  }
  held_ += bytes;
  write_all(output_fd_, held_.data(), held_.size());
  held_.clear();
  active.entered = true;
}

}  // namespace qx
