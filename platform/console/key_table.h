// Terminal input to DOS keys. One table holds the escape sequences that
// xterm, the Linux console, tmux/screen and rxvt send for the PC's extended
// keys; the decoder turns a stream of typed bytes into keys with it: ESC plus a
// letter is Alt with that letter, UTF-8 text becomes CP437, and xterm's SGR
// mouse reports come out as mouse reports. No curses here: the terminal backend
// feeds it the bytes it reads and the sequences its terminal description adds.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/console/keys.h"

namespace qx {

struct KeySequence {
  std::string_view bytes;
  Key key;
};

// The built-in table.
std::span<const KeySequence> key_sequences();

// The bytes xterm sends for a key: a plain key's character (DEL for
// Backspace, UTF-8 for CP437 codes above 127); for an extended key the first
// sequence of the table that gives it, or ESC and the small letter for Alt.
std::string key_bytes(Key key);

struct MouseReport {
  enum Kind { PRESS, RELEASE, WHEEL, MOTION };
  Kind kind = PRESS;
  int button =
      0;  // PRESS, RELEASE: 0 left, 1 middle, 2 right; WHEEL: 0 up, 1 down, 2 left, 3 right
  int column = 1;  // terminal cell from 1
  int row = 1;
  bool operator==(const MouseReport&) const = default;
};

using InputEvent = std::variant<Key, MouseReport>;

class KeyDecoder {
 public:
  // A sequence the terminal's own description names for a key.
  void add_sequence(std::string bytes, Key key);
  void feed(std::string_view bytes);

  // The next event, or nothing when no bytes are left or the bytes so far are
  // an unfinished sequence. When `timed_out` (no more bytes came within the ESC
  // delay), an unfinished sequence is a lone ESC followed by typed keys.
  std::optional<InputEvent> next(bool timed_out = false);
  // True when bytes are held back as an unfinished sequence.
  bool unfinished() const { return !buffer_.empty(); }

 private:
  std::optional<InputEvent> after_escape(bool timed_out, bool& dropped);
  std::optional<InputEvent> utf8_character(bool timed_out, bool& dropped);

  std::string buffer_;
  std::vector<std::pair<std::string, Key>> extra_;
};

}  // namespace qx
