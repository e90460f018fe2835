// The plain repaint is written out here on purpose, apart from the renderer:
// it is what any renderer sends when it knows nothing of the terminal.
#include "bench/support/rendering_console.h"

#include <cstdio>
#include <string>

#include "bench/support/row.h"
#include "platform/console/ansi_attribute.h"
#include "platform/console/cp437.h"

namespace qx::bench {

size_t plain_repaint_bytes(const Screen& screen, int colours) {
  std::string out = "\x1b[0m\x1b[H\x1b[2J";
  // No cell has this value, so the first one sends its colours; after that the value carries over
  // from row to row, and a row that starts in the colours the last one ended in sends none.
  int attr = -1;
  for (int row = 1; row <= SCREEN_ROWS; ++row) {
    out.append("\x1b[").append(std::to_string(row)).append(";1H");
    for (int column = 1; column <= SCREEN_COLUMNS; ++column) {
      const Cell cell = screen.at(column, row);
      if (cell.attr != attr) out += ansi_attribute(cell.attr, colours);
      attr = cell.attr;
      append_utf8(out, cp437_to_unicode(cell.ch));
    }
  }
  // Cursor left at row 25, column 1: ESC[25;1H, 7 more bytes.
  out.append("\x1b[").append(std::to_string(screen.cursor.row)).append(";");
  out.append(std::to_string(screen.cursor.column)).append("H");
  return out.size();
}

uint8_t RenderingConsole::read_key() {
  // Having drawn nothing before, it must paint everything, while renderer_ lives across reads and
  // sends only what changed since the previous one.
  ScreenRenderer fresh;
  frames.push_back(FrameBytes{renderer_.render(screen(), shape).size(),
                              fresh.render(screen(), shape).size(),
                              plain_repaint_bytes(screen(), shape.colours)});
  // The frame is noted before the key is taken, so a key's effect shows in a later frame.
  return ScriptedConsole::read_key();
}

void print_scroll_step(const char* list, const FrameBytes& step) {
  print_row(
      std::string(list).append(": one scroll step (Down), terminal bytes (vs plain full repaint)"),
      static_cast<double>(step.sent), static_cast<double>(step.plain_repaint), "-");
  // 300 bytes sent against a repaint of 3000 print as 0.100.
  std::printf("%s: the renderer's own full repaint is %zu bytes, the step %.3f of it\n", list,
              step.repaint, static_cast<double>(step.sent) / static_cast<double>(step.repaint));
}

}  // namespace qx::bench
