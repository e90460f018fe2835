// A message that waits for a key and then leaves the screen as it was.
#include "textui/message_wait.h"

#include "textui/key_reader.h"
#include "textui/regions.h"
#include "textui/screen_write.h"
#include "textui/text_shapes.h"

namespace qx {

uint8_t show_message_wait(TextUi& ui, int column, int row, int foreground, int background,
                          std::string_view text) {
  text = cut_text(text);
  const int last_column = column + static_cast<int>(text.size()) - 1;
  const RegionBuffer covered = save_region(ui, column, row, last_column, row);
  write_at(ui, column, row, foreground, background, text);
  const uint8_t code = get_key(ui);
  restore_region(ui, column, row, last_column, row, covered);
  return code;
}

}  // namespace qx
