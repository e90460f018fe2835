// The pseudo-terminal side of the end-to-end harness: forkpty, exec, and a
// read loop that feeds the emulator and answers its replies.
#include "tests/e2e/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include "platform/console/key_table.h"

namespace qx::e2e {

namespace {

using Clock = std::chrono::steady_clock;

constexpr int ESC_SETTLE_MS = 120;  // well past the programs' 25 ms ESC delay

// Clamps at 0 because a negative timeout would make poll wait without end. The cast drops
// fractions, so 0.9 ms left already counts as expired.
int ms_left(Clock::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
  return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

// Runs in the forked child and leaves it only through execv or _exit. _exit skips the exit
// handlers and stdio buffers copied from the test process, which would otherwise run or be flushed
// twice.
[[noreturn]] void exec_child(const std::string& program, const SessionOptions& options) {
  if (options.term == UNSET) {
    unsetenv("TERM");
  } else {
    setenv("TERM", options.term.c_str(), 1);
  }
  // The emulator is a UTF-8 terminal, whatever locale the tests run in.
  setenv("LC_ALL", "C.UTF-8", 1);
  // Comes after TERM and LC_ALL are set, so an entry here can override or remove either of them.
  for (const auto& [name, value] : options.environment) {
    if (value == UNSET) {
      unsetenv(name.c_str());
    } else {
      setenv(name.c_str(), value.c_str(), 1);
    }
  }
  // Changes directory before execv, so a relative program path is resolved from the new directory.
  // A failure here ends the child with 126, a failed execv with 127.
  if (!options.working_directory.empty() && chdir(options.working_directory.c_str()) != 0) {
    _exit(126);
  }
  // The pointers borrow from program and options, which stay alive until execv replaces the
  // process; execv needs the closing null pointer.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : options.arguments)
    argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  execv(program.c_str(), argv.data());
  _exit(127);
}

}  // namespace

TerminalSession::TerminalSession(const std::string& program, SessionOptions options)
    : terminal_(options.columns, options.rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(options.columns);
  size.ws_row = static_cast<unsigned short>(options.rows);
  pid_ = forkpty(&master_fd_, nullptr, nullptr, &size);
  if (pid_ == 0) exec_child(program, options);
  // Non-blocking mode lets pump read until nothing is left and lets type fetch output when a write
  // finds no room.
  if (pid_ > 0) fcntl(master_fd_, F_SETFL, fcntl(master_fd_, F_GETFL) | O_NONBLOCK);
}

TerminalSession::~TerminalSession() {
  // check_exit reaps a program that has already ended, so SIGKILL goes only to a child not yet
  // reaped, whose pid cannot have been reused.
  if (pid_ > 0 && !check_exit()) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status_, 0);
  }
  if (master_fd_ >= 0) close(master_fd_);
}

termios TerminalSession::modes() const {
  termios modes{};
  tcgetattr(master_fd_, &modes);
  return modes;
}

// A write may take only part of the text, so the loop sends the rest. When there is no room,
// pumping drains the program's output, since a program stuck on its own output would not read
// input. Any other error drops the remaining text.
void TerminalSession::type(std::string_view text) {
  while (!text.empty()) {
    const ssize_t written = ::write(master_fd_, text.data(), text.size());
    if (written < 0) {
      if (errno == EAGAIN || errno == EINTR) {
        pump(10);
        continue;
      }
      return;
    }
    text.remove_prefix(static_cast<size_t>(written));
  }
  pump(0);
}

void TerminalSession::press(Key key) {
  type(key_bytes(key));
  // Returns once 120 ms pass without output; a program that keeps drawing holds it up for about
  // 480 ms at most.
  if (key == Key::Esc) settle(ESC_SETTLE_MS, ESC_SETTLE_MS * 4);
}

void TerminalSession::press(std::initializer_list<Key> keys) {
  for (Key key : keys) press(key);
}

// The final letter tells press (M) from release (m): mouse(0, 5, 3) sends ESC [<0;5;3M. Columns
// and rows count from 1, as in cell().
void TerminalSession::mouse(int button, int column, int row, bool release) {
  type("\x1b[<" + std::to_string(button) + ";" + std::to_string(column) + ";" +
       std::to_string(row) + (release ? "m" : "M"));
}

bool TerminalSession::pump(int timeout_ms) {
  pollfd fd{master_fd_, POLLIN, 0};
  // After the program closes the terminal, poll returns at once instead of waiting, so a false
  // result does not mean that timeout_ms has passed.
  if (poll(&fd, 1, timeout_ms) <= 0) return false;
  bool got_any = false;
  char buffer[8192];
  for (;;) {
    const ssize_t got = ::read(master_fd_, buffer, sizeof buffer);
    if (got <= 0) break;  // EAGAIN: all read; EIO: the program closed the terminal
    bytes_received_ += static_cast<size_t>(got);
    // Counts bytes, not characters: a line-drawing character of three UTF-8 bytes adds 3.
    eight_bit_bytes_received_ += static_cast<size_t>(
        std::count_if(buffer, buffer + got, [](char byte) { return (byte & 0x80) != 0; }));
    terminal_.feed(std::string_view(buffer, static_cast<size_t>(got)));
    got_any = true;
  }
  // A program that queries the terminal may wait for the answer, so replies the emulator produced
  // while being fed go back in the same call.
  const std::string replies = terminal_.take_replies();
  if (!replies.empty()) [[maybe_unused]]
    ssize_t ignored = ::write(master_fd_, replies.data(), replies.size());
  return got_any;
}

bool TerminalSession::wait_for(std::string_view text, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  for (;;) {
    // Looks before reading, so text already on the screen succeeds even with a timeout of 0.
    if (terminal_.find(text)) return true;
    if (ms_left(deadline) == 0) return false;
    // Waits in slices of 50 ms to notice an early exit. The program may have written between the
    // empty read and its end, hence one more pump before the final answer.
    if (!pump(std::min(ms_left(deadline), 50)) && check_exit()) {
      pump(0);
      return terminal_.find(text).has_value();
    }
  }
}

// Text that has not appeared yet counts as gone, so wait for it to show first.
bool TerminalSession::wait_for_gone(std::string_view text, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (terminal_.find(text)) {
    if (ms_left(deadline) == 0) return false;
    pump(std::min(ms_left(deadline), 50));
  }
  return true;
}

void TerminalSession::settle(int quiet_ms, int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  // Each read that brings bytes starts a new quiet period; the first one without bytes ends the
  // loop.
  while (ms_left(deadline) > 0 && pump(std::min(quiet_ms, ms_left(deadline)))) {
  }
}

void TerminalSession::resize(int columns, int rows) {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // Output still unread at this point is played into the emulator at the new size; call settle
  // first if it belongs to the old one.
  terminal_.resize(columns, rows);
  ioctl(master_fd_, TIOCSWINSZ, &size);  // the kernel sends the program SIGWINCH
}

// The exit status can be collected only once, so exited_ remembers it and status_ keeps the value
// for exit_code. A session without a child counts as ended.
bool TerminalSession::check_exit() {
  if (exited_) return true;
  if (pid_ <= 0) return true;
  if (waitpid(pid_, &status_, WNOHANG) == pid_) exited_ = true;
  return exited_;
}

bool TerminalSession::running() {
  return !check_exit();
}

int TerminalSession::exit_code(int timeout_ms) {
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeout_ms);
  while (!check_exit()) {
    if (ms_left(deadline) == 0) return -1;
    // Keeps reading while it waits, since a program blocked on a full terminal could not exit. The
    // short sleep stops the loop from spinning when the terminal is closed but the process has not
    // ended.
    if (!pump(std::min(ms_left(deadline), 20)))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Collects the last output, so the screen can still be checked after the exit code is known.
  while (pump(20)) {
  }
  if (WIFEXITED(status_)) return WEXITSTATUS(status_);
  // For example, SIGKILL (9) gives 137.
  if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
  return -1;
}

void TerminalSession::send_signal(int signal_number) {
  // A pid of -1, left by a failed forkpty, would make kill signal every process the user may
  // signal.
  if (pid_ > 0) kill(pid_, signal_number);
}

}  // namespace qx::e2e
