// The key table and the decoder over it. Sequences are matched whole; an
// unknown control sequence is dropped whole, so it never turns into stray keys.
#include "platform/console/key_table.h"

#include <array>
#include <charconv>

#include "platform/console/cp437.h"

namespace qx {

namespace {

constexpr std::array<KeySequence, 53> TABLE{{
    // Single bytes that differ from the PC's codes.
    {"\x7f", Key::Backspace},
    // Cursor keys: normal and application mode (xterm, tmux, rxvt, Linux console).
    {"\x1b[A", Key::Up},
    {"\x1b[B", Key::Down},
    {"\x1b[C", Key::Right},
    {"\x1b[D", Key::Left},
    {"\x1bOA", Key::Up},
    {"\x1bOB", Key::Down},
    {"\x1bOC", Key::Right},
    {"\x1bOD", Key::Left},
    {"\x1b[1;5D", Key::CtrlLeft},
    {"\x1b[1;5C", Key::CtrlRight},
    {"\x1bOd", Key::CtrlLeft},
    {"\x1bOc", Key::CtrlRight},  // rxvt
    // Home and End in their four spellings, the editing keys, paging.
    {"\x1b[H", Key::Home},
    {"\x1b[F", Key::End},
    {"\x1bOH", Key::Home},
    {"\x1bOF", Key::End},
    {"\x1b[1~", Key::Home},
    {"\x1b[4~", Key::End},  // Linux console, tmux, screen
    {"\x1b[7~", Key::Home},
    {"\x1b[8~", Key::End},  // rxvt
    {"\x1b[2~", Key::Ins},
    {"\x1b[3~", Key::Del},
    {"\x1b[5~", Key::PgUp},
    {"\x1b[6~", Key::PgDn},
    // Function keys: xterm's SS3 forms, the VT220 numbers, the Linux console's F1-F5.
    {"\x1bOP", Key::F1},
    {"\x1bOQ", Key::F2},
    {"\x1bOR", Key::F3},
    {"\x1bOS", Key::F4},
    {"\x1b[11~", Key::F1},
    {"\x1b[12~", Key::F2},
    {"\x1b[13~", Key::F3},
    {"\x1b[14~", Key::F4},
    {"\x1b[[A", Key::F1},
    {"\x1b[[B", Key::F2},
    {"\x1b[[C", Key::F3},
    {"\x1b[[D", Key::F4},
    {"\x1b[[E", Key::F5},
    {"\x1b[15~", Key::F5},
    {"\x1b[17~", Key::F6},
    {"\x1b[18~", Key::F7},
    {"\x1b[19~", Key::F8},
    {"\x1b[20~", Key::F9},
    {"\x1b[21~", Key::F10},
    {"\x1b[23~", Key::F11},
    {"\x1b[24~", Key::F12},
    // Keypad ENTER in application mode, Shift-Tab.
    {"\x1bOM", Key::Enter},
    {"\x1b[Z", Key::ShiftTab},
    // The Linux console's and tmux's keypad Home/End in application mode.
    {"\x1bOw", Key::End},
    {"\x1bOq", Key::End},
    {"\x1bOy", Key::PgUp},
    {"\x1bOs", Key::PgDn},
    {"\x1bOp", Key::Ins},
}};

bool is_csi_final(char ch) {
  return ch >= 0x40 && ch <= 0x7e;
}

// An xterm SGR mouse report "<b;x;y" with final M (press) or m (release).
std::optional<MouseReport> sgr_mouse(std::string_view params, char final) {
  int values[3] = {0, 0, 0};
  const char* at = params.data() + 1;
  const char* end = params.data() + params.size();
  for (int i = 0; i < 3; ++i) {
    auto [next, error] = std::from_chars(at, end, values[i]);
    if (error != std::errc{}) return std::nullopt;
    at = next;
    if (i < 2) {
      if (at == end || *at != ';') return std::nullopt;
      ++at;
    }
  }
  if (at != end) return std::nullopt;
  MouseReport report;
  report.column = values[1];
  report.row = values[2];
  report.button = values[0] & 3;
  if (values[0] & 64) {
    report.kind = MouseReport::WHEEL;
  } else if (values[0] & 32) {
    report.kind = MouseReport::MOTION;
  } else {
    report.kind = final == 'm' ? MouseReport::RELEASE : MouseReport::PRESS;
  }
  return report;
}

}  // namespace

std::span<const KeySequence> key_sequences() {
  return TABLE;
}

std::string key_bytes(Key key) {
  if (key == Key::Backspace) return "\x7f";
  if (!key.is_extended()) {
    std::string bytes;
    append_utf8(bytes, key.ch < 128 ? key.ch : cp437_to_unicode(key.ch));
    return bytes;
  }
  for (const KeySequence& entry : TABLE) {
    if (entry.key == key) return std::string(entry.bytes);
  }
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    if (alt_letter_scan(letter) == key.scan)
      return std::string{static_cast<char>(key::Esc), letter};
  }
  return {};
}

void KeyDecoder::add_sequence(std::string bytes, Key key) {
  if (!bytes.empty()) extra_.emplace_back(std::move(bytes), key);
}

void KeyDecoder::feed(std::string_view bytes) {
  buffer_.append(bytes);
}

std::optional<InputEvent> KeyDecoder::next(bool timed_out) {
  for (;;) {
    if (buffer_.empty()) return std::nullopt;
    bool dropped = false;
    const auto first = static_cast<uint8_t>(buffer_[0]);
    std::optional<InputEvent> event;
    if (first == key::Esc) {
      event = after_escape(timed_out, dropped);
    } else if (first >= 0x80) {
      event = utf8_character(timed_out, dropped);
    } else {
      buffer_.erase(0, 1);
      if (first == 0x7f) return Key::Backspace;
      // A NUL would read as the start of an extended key.
      if (first == 0) continue;
      return Key::character(first);
    }
    if (event || !dropped) return event;
  }
}

std::optional<InputEvent> KeyDecoder::after_escape(bool timed_out, bool& dropped) {
  // The longest sequence the buffer starts with, and whether more bytes could
  // still make a longer one.
  size_t best_length = 0;
  Key best_key;
  bool could_grow = false;
  auto consider = [&](std::string_view bytes, Key key) {
    if (std::string_view(buffer_).starts_with(bytes)) {
      if (bytes.size() > best_length) {
        best_length = bytes.size();
        best_key = key;
      }
    } else if (bytes.size() > buffer_.size() && bytes.starts_with(buffer_)) {
      could_grow = true;
    }
  };
  for (const KeySequence& entry : TABLE) consider(entry.bytes, entry.key);
  for (const auto& [bytes, key] : extra_) consider(bytes, key);
  if (could_grow && !timed_out) return std::nullopt;
  if (best_length > 0) {
    buffer_.erase(0, best_length);
    return best_key;
  }

  if (std::string_view(buffer_).starts_with("\x1b[M")) {
    // The older mouse report of terminals without the SGR form: three bytes
    // of button, column and row, each plus 32.
    if (buffer_.size() < 6 && !timed_out) return std::nullopt;
    if (buffer_.size() >= 6) {
      const int code = static_cast<uint8_t>(buffer_[3]) - 32;
      MouseReport report;
      report.column = static_cast<uint8_t>(buffer_[4]) - 32;
      report.row = static_cast<uint8_t>(buffer_[5]) - 32;
      report.button = code & 3;
      report.kind = (code & 64)          ? MouseReport::WHEEL
                    : (code & 32)        ? MouseReport::MOTION
                    : report.button == 3 ? MouseReport::RELEASE
                                         : MouseReport::PRESS;
      buffer_.erase(0, 6);
      return report;
    }
  }
  if (buffer_.size() >= 2 && buffer_[1] == '[') {
    // A control sequence: parameters and intermediates, then one final byte.
    size_t end = 2;
    while (end < buffer_.size() && !is_csi_final(buffer_[end])) ++end;
    if (end < buffer_.size()) {
      const std::string_view params = std::string_view(buffer_).substr(2, end - 2);
      const char final = buffer_[end];
      std::optional<MouseReport> mouse;
      if (params.starts_with('<') && (final == 'M' || final == 'm'))
        mouse = sgr_mouse(params, final);
      buffer_.erase(0, end + 1);
      if (mouse) return *mouse;
      dropped = true;
      return std::nullopt;
    }
    if (!timed_out) return std::nullopt;
  } else if (buffer_.size() >= 3 && buffer_[1] == 'O') {
    buffer_.erase(0, 3);  // an SS3 key the table does not know
    dropped = true;
    return std::nullopt;
  } else if (buffer_.size() == 1 || (buffer_.size() == 2 && buffer_[1] == 'O')) {
    if (!timed_out) return std::nullopt;
  }

  if (buffer_.size() >= 2) {
    if (auto scan_code = alt_letter_scan(buffer_[1])) {
      buffer_.erase(0, 2);
      return Key::extended(*scan_code);
    }
  }
  buffer_.erase(0, 1);
  return Key::Esc;
}

std::optional<InputEvent> KeyDecoder::utf8_character(bool timed_out, bool& dropped) {
  const auto lead = static_cast<uint8_t>(buffer_[0]);
  size_t length = 0;
  char32_t character = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    character = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    character = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    character = lead & 0x07;
  }
  size_t have = 1;
  while (length > 0 && have < length && have < buffer_.size() &&
         (static_cast<uint8_t>(buffer_[have]) & 0xC0) == 0x80) {
    character = (character << 6) | (static_cast<uint8_t>(buffer_[have]) & 0x3F);
    ++have;
  }
  if (length > 0 && have == buffer_.size() && have < length && !timed_out) return std::nullopt;
  buffer_.erase(0, have);
  if (have == length) {
    if (auto code = unicode_to_cp437(character)) return Key::character(*code);
  }
  dropped = true;  // not UTF-8, or a character CP437 does not have
  return std::nullopt;
}

}  // namespace qx
