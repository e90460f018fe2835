// A small program that shows what the terminal console can do, for the
// end-to-end tests and the benchmarks: every colour pair, blinking text, CP437
// glyphs, a typed line read back, then each key's codes until Q.
//
// Keys after the typed line: Q ends (exit code 7), R stops with a run-time
// error, H halts (exit code 3), M reads the mouse once, B beeps, L writes a
// message on row 25, P waits by polling key_pressed(), J polls for a key as a
// job does (nothing drawn between polls) for 200 ms and shows the longest poll.
// With the argument "wait", it only waits for one key (polling) and ends; with
// "at-once" it writes one line and ends before anything was drawn.
// Its plain job stands in for a program's: with the argument "plain" it writes
// one line and ends with exit code 4, with "plain-stop" it stops with a
// run-time error, both without a terminal.
#include <algorithm>
#include <chrono>
#include <optional>
#include <ostream>
#include <string>

#include "platform/console/colours.h"
#include "platform/console/program_main.h"
#include "platform/files/run_time_error.h"

namespace {

using qx::Console;
namespace colour = qx::colour;

void show_colours(Console& console) {
  for (int background = 0; background < 8; ++background) {
    console.goto_xy(1, 2 + background);
    for (int foreground = 0; foreground < 16; ++foreground) {
      console.set_colors(foreground, background);
      console.write_char(static_cast<uint8_t>('A' + foreground));
    }
  }
  console.goto_xy(1, 10);
  console.set_colors(colour::blinking(colour::White), colour::Blue);
  console.write("Blink");
  console.set_colors(colour::LightGray, colour::Black);
  console.write(" ");
  console.set_colors(colour::blinking(colour::LightCyan), colour::Black);
  console.write("Cyan");
  console.goto_xy(1, 11);
  console.set_colors(colour::LightGray, colour::Black);
  console.write("Glyphs:");
  for (uint8_t ch : {1, 3, 176, 177, 178, 179, 196, 201, 205, 187, 250, 254, 130, 225}) {
    console.write_char(ch);
  }
}

std::string describe_mouse(Console& console) {
  if (!console.mouse_present()) return "none";
  console.place_mouse(40, 13);
  for (;;) {
    const qx::MouseState state = console.read_mouse();
    if (state.buttons == 1) return "left";
    if (state.buttons == 2) return "right";
    if (state.row - 13 > 1) return "down";
    if (13 - state.row > 1) return "up";
    if (state.column - 40 > 1) return "right push";
    if (40 - state.column > 1) return "left push";
    if (console.key_pressed()) return "key";
    console.await_input();
  }
}

// A job's poll must never wait: a key read just before it counts for nothing.
long longest_poll_ms(Console& console) {
  using Clock = std::chrono::steady_clock;
  const auto end = Clock::now() + std::chrono::milliseconds(200);
  Clock::duration longest{};
  while (Clock::now() < end) {
    const auto before = Clock::now();
    if (console.key_pressed()) break;
    longest = std::max(longest, Clock::now() - before);
  }
  return static_cast<long>(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count());
}

int wait_only(Console& console) {
  console.clear_screen();
  console.write("Waiting");
  while (!console.key_pressed()) console.await_input();
  console.read_key();
  return 0;
}

int probe(Console& console, qx::Process& process) {
  if (process.first_argument() == "wait") return wait_only(console);
  if (process.first_argument() == "at-once") {
    console.write("Done at once");
    return 0;
  }
  console.clear_screen();
  console.set_colors(colour::White, colour::Blue);
  console.write("Console probe");
  console.clear_to_eol();
  show_colours(console);
  console.set_colors(colour::LightGray, colour::Black);
  console.goto_xy(1, 12);
  console.write("Type a line: ");
  const std::string line = console.read_line(20);
  console.write("You typed: [" + line + "]");
  for (;;) {
    console.goto_xy(1, 15);
    console.write("Press a key (Q ends): ");
    const uint8_t key = console.read_key();
    const uint8_t scan = key == 0 ? console.read_key() : 0;
    console.goto_xy(1, 16);
    console.write("Key: ");
    console.write_number(key);
    console.write(" ");
    console.write_number(scan);
    console.clear_to_eol();
    console.goto_xy(1, 17);
    switch (key) {
      case 'q':
      case 'Q':
        console.write("Bye");
        return 7;
      case 'r':
        throw qx::RunTimeError{5, "probe"};
      case 'h':
        console.write("Halted");
        throw qx::Halt{3};
      case 'm':
        console.write("Mouse: " + describe_mouse(console));
        console.clear_to_eol();
        break;
      case 'b':
        console.write("\a");
        break;
      case 'l':
        console.goto_xy(1, 25);
        console.write("Message on row 25");
        break;
      case 'p':
        while (!console.key_pressed()) console.await_input();
        break;
      case 'j':
        console.write("Longest poll: " + std::to_string(longest_poll_ms(console)) + " ms");
        console.clear_to_eol();
        break;
      default:
        break;
    }
  }
}

std::optional<int> plain_job(qx::Process& process, qx::PlainStreams& streams) {
  const std::string argument = process.first_argument();
  if (argument == "plain") {
    streams.out << "Plain job ran\n";
    return 4;
  }
  if (argument == "plain-stop") throw qx::RunTimeError{5, "open PLAIN.TXT"};
  return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
  return qx::program_main(argc, argv,
                          {.name = "console_probe",
                           .help = {.synopsis =
                                        "Usage: console_probe [wait | at-once | plain | plain-stop]\n",
                                    .description = "",
                                    .options = "",
                                    .exit_status = ""},
                           .body = probe,
                           .plain_job = plain_job});
}
