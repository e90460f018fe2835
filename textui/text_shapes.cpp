// Texts and attribute bytes built without touching the screen.
#include "textui/text_shapes.h"

#include <algorithm>

namespace qx {

uint8_t make_attribute(int foreground, int background) {
  return static_cast<uint8_t>(((background << 4) | foreground) & 0xFF);
}

std::string_view cut_text(std::string_view text) { return text.substr(0, TEXT_MAX); }

std::string repeat_char(int count, uint8_t ch) {
  return std::string(static_cast<size_t>(std::clamp(count, 0, COUNTED_MAX)),
                     static_cast<char>(ch));
}

std::string centre_text(std::string_view text, int width, uint8_t fill) {
  if (width < 1) {
    return {};
  }
  const size_t w = static_cast<size_t>(width);
  std::string result(w, static_cast<char>(fill));
  if (text.size() <= w) {
    // The odd fill character, if any, falls on the right.
    result.replace((w - text.size()) / 2, text.size(), text);
  } else {
    // The odd character cut goes from the right end.
    result = text.substr((text.size() - w) / 2, w);
  }
  return result;
}

std::string number_text(int32_t value) { return std::to_string(value); }

}  // namespace qx
