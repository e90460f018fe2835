// The capture runs the built programs as a sysop would: make-sample-bbs makes
// the BBS, tovask starts on it with the mouse off, ENTER opens the first area's
// file list, and the screen is read once the program has sent everything.
#include "tests/conventions/readme_screen.h"

#include <fstream>

#include "tests/e2e/terminal_session.h"
#include "tests/support/program_run.h"
#include "tests/support/temp_tree.h"
#include "tools/sample_bbs.h"

namespace qx::testing {

namespace {

constexpr int ROWS = 25;

// The README around its capture: `before` ends with the ```text line, `after`
// starts with the closing fence.
struct ReadmeParts {
  std::string before;
  std::string capture;
  std::string after;
};

std::optional<ReadmeParts> split_readme(const std::filesystem::path& readme) {
  std::ifstream in(readme);
  ReadmeParts parts;
  std::string line;
  while (std::getline(in, line) && line != README_CAPTURE_MARKER)
    parts.before.append(line).append("\n");
  if (!in) return std::nullopt;
  parts.before.append(line).append("\n");
  if (!std::getline(in, line) || line != "```text") return std::nullopt;
  parts.before.append(line).append("\n");
  while (std::getline(in, line) && line != "```") parts.capture.append(line).append("\n");
  if (!in) return std::nullopt;
  parts.after = line + "\n";
  while (std::getline(in, line)) parts.after.append(line).append("\n");
  return parts;
}

}  // namespace

std::optional<std::string> capture_sample_file_list(const std::string& tovask_program,
                                                    const std::string& make_sample_bbs_program) {
  const TempTree tree;
  const std::string root = tree.root().string();
  RunOptions make;
  make.arguments = {root};
  make.environment = {{"PATH", "/usr/bin:/bin"}};
  if (run_program(make_sample_bbs_program, make).exit_code != 0) return std::nullopt;

  e2e::TerminalSession session(tovask_program,
                               e2e::SessionOptions()
                                   .env("QX", "C:\\QX")
                                   .env("QX_DRIVES", sample::sample_drives(root).text())
                                   .env("QX_MOUSE", "0")
                                   .env("QX_FAULT", e2e::UNSET)
                                   .directory(root + "/c/QX")
                                   .size(80, ROWS));
  if (!session.wait_for("[ENTER] To Choose : ")) return std::nullopt;
  session.press(Key::Home);
  session.settle();
  session.press(Key::Enter);
  if (!session.wait_for("[Alt-M] Move Marked Files")) return std::nullopt;
  session.settle();
  std::string text;
  for (int row = 1; row <= ROWS; ++row) text.append(session.row_text(row)).append("\n");
  session.press(Key::Esc);
  session.press(Key::Esc);
  return text;
}

std::optional<std::string> readme_capture(const std::filesystem::path& readme) {
  const std::optional<ReadmeParts> parts = split_readme(readme);
  if (!parts) return std::nullopt;
  return parts->capture;
}

std::optional<std::string> readme_with_capture(const std::filesystem::path& readme,
                                               const std::string& capture) {
  const std::optional<ReadmeParts> parts = split_readme(readme);
  if (!parts) return std::nullopt;
  return parts->before + capture + parts->after;
}

}  // namespace qx::testing
