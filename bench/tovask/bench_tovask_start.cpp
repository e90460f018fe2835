// Measures tovask's start and /LIST on a BBS of 1000 named areas, the program
// run as built, in a fresh pseudo-terminal of 80 x 25 (forkpty), as a terminal
// window runs it, timed from the fork to what the user waits for:
//  - start to the area picker: until the picker's first frame, with its key
//    line, has reached the terminal (ESC then ends the program off the clock);
//  - /LIST: until the program has exited.
// Starting a process is no system call of the job, so each baseline is the
// same program's `tovask --version`, run and timed the same way (the process,
// its libraries and its exit, no file touched), plus a plain loop of the
// system calls the job needs, written here: open FILES.QX, one read of the
// whole file, close; for /LIST also open Tovask.Lst cut to nothing, one write
// of the listing (its text made beforehand), close. The plain loop writes the
// program's own Tovask.Lst, so both replace a listing in the same state. A
// ratio of 1.5 leaves half of that again for everything the job adds.
// The /LIST job is also timed alone, in this process on a scripted console,
// against that plain loop alone.
// The runs take turns, so a busy moment of the machine falls on all of them;
// each follows the same untimed --version run, in one order and then in the
// reverse one.
#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <vector>

#include "bench/support/require.h"
#include "bench/support/row.h"
#include "bench/support/timing.h"
#include "common/config.h"
#include "tests/support/bbs_fixture.h"
#include "tests/support/scripted_console.h"
#include "tovask/screens/list_report.h"
#include "tovask/screens/tovask_state.h"

namespace {

using qx::bench::median;
using qx::bench::milliseconds_of;
using qx::bench::require;
using qx::testing::BbsFixture;

constexpr int AREAS = 1000;
// In the picker's key line, drawn with its first frame.
constexpr std::string_view PICKER_SHOWN = "To Choose";

// The program's command line and environment, made before the fork.
struct Command {
  std::vector<std::string> words;
  std::vector<std::string> environment;
  std::string directory;
};

std::vector<char*> pointers(std::vector<std::string>& strings) {
  std::vector<char*> list;
  for (std::string& text : strings) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

// The ms from the fork until `until` is among the bytes the program sent, or
// with no `until` until it has ended; then the program is ended with ESC.
double run_ms(Command command, std::string_view until = {}) {
  std::vector<char*> argv = pointers(command.words);
  std::vector<char*> envp = pointers(command.environment);
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int terminal = -1;
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
  };
  const pid_t child = forkpty(&terminal, nullptr, nullptr, &size);
  require(child >= 0, "forkpty");
  if (child == 0) {
    if (chdir(command.directory.c_str()) == 0) execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  double ms = -1;
  std::string sent;
  char block[4096];
  for (;;) {
    // The end of the program closes the terminal: the read then fails.
    const ssize_t got = read(terminal, block, sizeof block);
    if (got <= 0) break;
    sent.append(block, static_cast<size_t>(got));
    if (!until.empty() && ms < 0 && sent.find(until) != std::string::npos) {
      ms = elapsed();
      require(write(terminal, "\x1b", 1) == 1, "ESC typed");
    }
  }
  int status = 0;
  require(waitpid(child, &status, 0) == child, "waitpid");
  if (until.empty()) ms = elapsed();
  close(terminal);
  require(WIFEXITED(status) && WEXITSTATUS(status) == 0, "the program ended well");
  require(ms >= 0, "the program showed what was waited for");
  return ms;
}

// FILES.QX opened, read whole in one read into `bytes` (of its size), closed.
void plain_read(const std::string& path, std::vector<char>& bytes) {
  const int fd = open(path.c_str(), O_RDONLY);
  require(fd >= 0 && read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()),
          "FILES.QX read");
  close(fd);
}

// The listing as a new file renamed over the old one, as the job writes it,
// so that a link planted under the name is replaced and never written through.
void plain_write(const std::string& path, const std::string& text) {
  const std::string fresh = path + ".new";
  const int fd = open(fresh.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  require(fd >= 0 && rename(fresh.c_str(), path.c_str()) == 0 &&
              write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()),
          "listing written");
  close(fd);
}

// The listing a run replaces is on the disk, as one from an earlier day would
// be: cutting a file whose bytes are still on their way there waits for them,
// a wait that says nothing of the run. No run starts while a listing just
// written is on its way either: the file system's journal is then busy, and
// the start's write of its lock file waits for it (the start measured right
// after the plain loop's listing took half a millisecond more).
void settle(const std::string& path) {
  const int fd = open(path.c_str(), O_RDONLY);
  require(fd >= 0 && fsync(fd) == 0, "listing settled");
  close(fd);
}

struct Times {
  std::vector<double> version, start, list, list_job, plain_read, plain_list;
};

}  // namespace

int main() {
  BbsFixture bbs;
  std::vector<qx::testing::AreaDraft> areas;
  for (int n = 1; n <= AREAS; ++n) {
    areas.push_back({.name = "Area number " + std::to_string(n), .path = "C:\\FILES\\"});
  }
  bbs.write_areas(areas);
  bbs.make_directory("C:\\FILES");
  const std::string files_qx = bbs.host(BbsFixture::SYSTEM_PATH + std::string(qx::AREA_FILE_NAME));
  const std::string system_host = bbs.host(BbsFixture::SYSTEM_PATH);
  const std::string listing_host = system_host + "/Tovask.Lst";

  const Command tovask{
      {TOVASK_PATH},
      {"TERM=xterm-256color", "QX=C:\\QX", "QX_DRIVES=" + bbs.files.drives().text()},
      system_host};
  Command version = tovask;
  version.words.push_back("--version");
  Command list = tovask;
  list.words.push_back("/LIST");

  // The listing tovask writes, for the plain loop to write in one go.
  run_ms(list);
  const qx::testing::Bytes listing = bbs.read("Tovask.Lst");
  const std::string listing_text(listing.begin(), listing.end());
  require(listing_text.find("1000)   Area number 1000\r\n") != std::string::npos,
          "the listing holds every area");

  qx::ScriptedConsole console;
  qx::tovask::TovaskState state(console, bbs.process);
  // As the program's start leaves them.
  state.bbs.system_path = BbsFixture::SYSTEM_PATH;

  std::vector<char> bytes(static_cast<size_t>(AREAS) * qx::AREA_RECORD_SIZE);
  Times times;
  const std::vector<std::function<void()>> steps = {
      [&] { times.version.push_back(run_ms(version)); },
      [&] { times.start.push_back(run_ms(tovask, PICKER_SHOWN)); },
      [&] { times.list.push_back(run_ms(list)); },
      [&] { times.plain_read.push_back(milliseconds_of([&] { plain_read(files_qx, bytes); })); },
      [&] {
        times.list_job.push_back(
            milliseconds_of([&] { qx::tovask::write_area_listing(state.bbs, console); }));
      },
      [&] {
        times.plain_list.push_back(milliseconds_of([&] {
          plain_read(files_qx, bytes);
          plain_write(listing_host, listing_text);
        }));
      },
  };
  const int runs = qx::bench::rounds(15);
  for (int run = 0; run < runs; ++run) {
    // Every step follows the same untimed --version run: a process that has
    // just ended leaves work behind it for a while (a --version run right
    // after a start took 0.4 ms more), which must fall on no timed run. One
    // round goes in this order, the next in the reverse one, so the steps in
    // this process find the caches as warm in either place.
    for (size_t i = 0; i < steps.size(); ++i) {
      settle(listing_host);
      run_ms(version);
      steps[run % 2 == 0 ? i : steps.size() - 1 - i]();
    }
  }
  require(bbs.read("Tovask.Lst") == listing, "the job wrote the same listing");
  std::printf("tovask --version, the process alone: %.2f ms (median of %d)\n",
              median(times.version), runs);
  const double version_ms = median(times.version);
  qx::bench::print_row("start to the area picker, 1000 areas (vs --version + plain read)",
                       median(times.start), version_ms + median(times.plain_read), "1.5");
  qx::bench::print_row("/LIST 1000 areas, the command (vs --version + plain read and write)",
                       median(times.list), version_ms + median(times.plain_list), "1.5");
  qx::bench::print_row("/LIST 1000 areas, the job in process (vs plain read and write)",
                       median(times.list_job), median(times.plain_list), "1.5");
  return 0;
}
