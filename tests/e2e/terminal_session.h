// Runs a built program in a pseudo-terminal under an emulated terminal, for
// end-to-end tests: type keys, wait for text, read cells with their DOS colours,
// resize, and get the exit code.
//
//   TerminalSession session(PROGRAM_PATH, SessionOptions().env("QX", tree.path("bbs")));
//   ASSERT_TRUE(session.wait_for("Area")) << session.dump();
//   session.press(Key::Down);
//   session.type("1001");
//   session.press(Key::Enter);
//   EXPECT_EQ(session.cell(3, 12).foreground, 14);
//   session.press(Key::Esc);
//   EXPECT_EQ(session.exit_code(), 0);
//
// Every wait has a timeout (default 5 s) and returns false instead of hanging;
// put session.dump() in the failure message.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console/keys.h"
#include "tests/e2e/terminal_emulator.h"

namespace qx::e2e {

inline const std::string UNSET = "\x01unset";

struct SessionOptions {
  std::vector<std::string> arguments;
  // Added to (or replacing in) the test's own environment, in which LC_ALL is
  // C.UTF-8 (the emulator is a UTF-8 terminal); a value of UNSET removes the
  // variable.
  std::map<std::string, std::string> environment;
  std::string term = "xterm-256color";  // UNSET: no TERM at all
  int columns = 80;
  int rows = 25;
  std::string working_directory;  // empty: the test's own

  SessionOptions& args(std::vector<std::string> values) {
    arguments = std::move(values);
    return *this;
  }
  SessionOptions& env(const std::string& name, const std::string& value) {
    environment[name] = value;
    return *this;
  }
  SessionOptions& terminal(const std::string& name) {
    term = name;
    return *this;
  }
  SessionOptions& size(int column_count, int row_count) {
    columns = column_count;
    rows = row_count;
    return *this;
  }
  SessionOptions& directory(const std::string& path) {
    working_directory = path;
    return *this;
  }
};

class TerminalSession {
 public:
  explicit TerminalSession(const std::string& program, SessionOptions options = {});
  ~TerminalSession();  // kills the program if it still runs
  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Sends the bytes of typed text (UTF-8) as they stand.
  void type(std::string_view text);
  // Sends a key as xterm does. After a lone ESC the session waits for the
  // program's ESC delay to pass, so the next key is not read as Alt + key.
  void press(Key key);
  void press(std::initializer_list<Key> keys);
  // An xterm SGR mouse report: button 0 left, 2 right, 64/65 wheel up/down.
  void mouse(int button, int column, int row, bool release = false);

  // Waits until UTF-8 text shows anywhere on the screen.
  bool wait_for(std::string_view text, int timeout_ms = 5000);
  // Waits until the text is gone from the screen.
  bool wait_for_gone(std::string_view text, int timeout_ms = 5000);
  // Waits until the program has sent nothing for quiet_ms.
  void settle(int quiet_ms = 100, int timeout_ms = 5000);

  void resize(int columns, int rows);

  const TerminalEmulator& terminal() const { return terminal_; }
  EmulatedCell cell(int column, int row) const { return terminal_.cell(column, row); }
  std::string row_text(int row) const { return terminal_.row_text(row); }
  std::string dump() const { return terminal_.dump(); }
  size_t bytes_received() const { return bytes_received_; }
  // Those of them outside ASCII: none reach a terminal that is not UTF-8.
  size_t eight_bit_bytes_received() const { return eight_bit_bytes_received_; }
  // The pseudo-terminal's line settings as the program or the shell left them.
  termios modes() const;

  // Waits for the program to end: its exit code, 128 + the signal number when
  // a signal ended it, -1 when it still runs after the timeout.
  int exit_code(int timeout_ms = 5000);
  bool running();
  void send_signal(int signal_number);
  pid_t pid() const { return pid_; }

 private:
  // Reads what the program sent, waiting up to timeout_ms for the first bytes.
  bool pump(int timeout_ms);
  bool check_exit();

  TerminalEmulator terminal_;
  int master_fd_ = -1;
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
  size_t bytes_received_ = 0;
  size_t eight_bit_bytes_received_ = 0;
};

}  // namespace qx::e2e
