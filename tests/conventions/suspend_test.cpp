// Ctrl-Z in each program, as a sysop meets it in a shell with job control: the
// terminal is put back as before the program (the shell's own screen, the
// cursor shown, no mouse reporting, the shell's line settings), and fg brings
// the program's screen back whole, to the cell. A SIGTSTP from outside does the
// same at the program's key wait; after a SIGSTOP the shell writes over the
// screen, and the continue redraws it.
#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/conventions/sample_bbs.h"
#include "tests/e2e/terminal_session.h"

namespace qx::testing {
namespace {

using e2e::SessionOptions;
using e2e::TerminalSession;

constexpr int ROWS = 25;
constexpr int COLUMNS = 80;

struct SuspendCase {
  const char* name;
  const char* program;
  const char* shown;  // a text of the program's first screen
};

void PrintTo(const SuspendCase& c, std::ostream* out) {
  *out << c.name;
}

// Every cell's character and colours; a blank's foreground is not seen, and a
// repaint may draw it in whatever colours are current.
std::vector<std::string> picture(const TerminalSession& session) {
  std::vector<std::string> rows;
  for (int row = 1; row <= ROWS; ++row) {
    std::string cells = session.row_text(row) + "|";
    for (int column = 1; column <= COLUMNS; ++column) {
      const e2e::EmulatedCell cell = session.cell(column, row);
      cells += (cell.ch == U' ' ? "" : std::to_string(cell.foreground)) + "/" +
               std::to_string(cell.background) + " ";
    }
    rows.push_back(cells);
  }
  return rows;
}

// Empty when the screen is the expected picture, else the first row that differs.
std::string picture_difference(TerminalSession& session, const std::vector<std::string>& expected) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::string difference = "never back on the program's screen";
  while (std::chrono::steady_clock::now() < deadline) {
    session.settle(50, 500);
    if (!session.terminal().alternate_screen()) continue;
    const std::vector<std::string> shown = picture(session);
    if (shown == expected) return "";
    for (std::size_t row = 0; row < shown.size(); ++row) {
      if (shown[row] != expected[row]) {
        difference = "row " + std::to_string(row + 1) + "\n  shown:    " + shown[row] +
                     "\n  expected: " + expected[row];
        break;
      }
    }
  }
  return difference;
}

// The program the shell started: the shell's only child.
pid_t job_of(pid_t shell) {
  std::ifstream children("/proc/" + std::to_string(shell) + "/task/" + std::to_string(shell) +
                         "/children");
  pid_t pid = -1;
  children >> pid;
  return pid;
}

void expect_shell_terminal(TerminalSession& session, const SuspendCase& c, const char* how) {
  ASSERT_TRUE(session.wait_for("Stopped")) << how << "\n" << session.dump();
  session.settle(50, 1000);
  EXPECT_FALSE(session.terminal().alternate_screen()) << how;
  EXPECT_TRUE(session.terminal().cursor_visible()) << how;
  EXPECT_FALSE(session.terminal().mouse_reporting()) << how;
  EXPECT_FALSE(session.terminal().find(c.shown)) << how << "\n" << session.dump();
  const termios modes = session.modes();
  EXPECT_NE(modes.c_lflag & ICANON, 0U) << how;
  EXPECT_NE(modes.c_lflag & ECHO, 0U) << how;
}

class Suspend : public ::testing::TestWithParam<SuspendCase> {};

TEST_P(Suspend, CtrlZAndStopsFromOutsideGiveTheTerminalBackAndFgRedrawsIt) {
  const SuspendCase& c = GetParam();
  const SampleBbs bbs;
  ASSERT_TRUE(bbs.made());

  // A shell without line editing keeps the terminal in its cooked settings
  // while it reads, so what the program gives back can be seen.
  TerminalSession shell("/bin/bash",
                        SessionOptions()
                            .args({"--norc", "--noprofile", "--noediting", "-i"})
                            .env("PS1", "$ ")
                            .env("QX", "C:\\QX")
                            .env("QX_DRIVES", bbs.drives())
                            .env("QX_FAULT", e2e::UNSET)
                            .directory(bbs.bbs_folder())
                            .size(COLUMNS, ROWS));
  ASSERT_TRUE(shell.wait_for("$ ")) << shell.dump();
  shell.type(std::string(c.program) + "\r");
  ASSERT_TRUE(shell.wait_for(c.shown)) << shell.dump();
  shell.settle();
  const std::vector<std::string> screen = picture(shell);

  shell.type("\x1a");
  expect_shell_terminal(shell, c, "Ctrl-Z");
  shell.type("fg\r");
  EXPECT_EQ(picture_difference(shell, screen), "") << "fg after Ctrl-Z\n" << shell.dump();

  const pid_t program = job_of(shell.pid());
  ASSERT_GT(program, 0);
  kill(program, SIGTSTP);
  expect_shell_terminal(shell, c, "SIGTSTP");
  shell.type("fg\r");
  EXPECT_EQ(picture_difference(shell, screen), "") << "fg after SIGTSTP\n" << shell.dump();

  kill(program, SIGSTOP);
  ASSERT_TRUE(shell.wait_for("Stopped")) << shell.dump();
  shell.type("fg\r");
  EXPECT_EQ(picture_difference(shell, screen), "") << "fg after SIGSTOP\n" << shell.dump();

  // The program still takes keys: ESC leaves it (pallidor asks first).
  for (int i = 0; i < 4 && shell.terminal().alternate_screen(); ++i) {
    if (shell.terminal().find("Save Changes?")) {
      shell.type("n");
    } else {
      shell.press(Key::Esc);
    }
    shell.settle(100, 1000);
  }
  EXPECT_FALSE(shell.terminal().alternate_screen()) << shell.dump();
  shell.type("exit\r");
}

INSTANTIATE_TEST_SUITE_P(Programs, Suspend,
                         ::testing::Values(SuspendCase{"tovask", TOVASK_PROGRAM,
                                                       "[ENTER] To Choose : "},
                                           SuspendCase{"merrith", MERRITH_PROGRAM, "[C]hanges"},
                                           SuspendCase{"pallidor", PALLIDOR_PROGRAM,
                                                       "[F1] For Help"}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

}  // namespace
}  // namespace qx::testing
