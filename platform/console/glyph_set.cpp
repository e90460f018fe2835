// The glyph tables, made once when the terminal is set up.
#include "platform/console/glyph_set.h"

#include <string_view>

#include "platform/console/cp437.h"

namespace qx {

namespace {

// A CP437 code's stand-ins outside UTF-8: its VT100 line-drawing name (0: none)
// and its ASCII form. Double lines have only single ones in that set.
struct StandIn {
  // The table is searched by this code, so entries need no order, but the first of two entries
  // with the same code would win.
  uint8_t code;
  char line_drawing;
  char ascii;
};

// The '0' of code 219 is the character zero, a real line-drawing name, unlike the 0 of code 220,
// which means none.
constexpr StandIn STAND_INS[] = {
    {4, '`', '*'},   {7, '~', '*'},   {16, '+', '>'},  {17, ',', '<'},  {24, '-', '^'},
    {25, '.', 'v'},  {26, '+', '>'},  {27, ',', '<'},  {30, '-', '^'},  {31, '.', 'v'},
    {176, 'a', '#'}, {177, 'a', '#'}, {178, 'a', '#'}, {179, 'x', '|'}, {180, 'u', '+'},
    {181, 'u', '+'}, {182, 'u', '+'}, {183, 'k', '+'}, {184, 'k', '+'}, {185, 'u', '+'},
    {186, 'x', '|'}, {187, 'k', '+'}, {188, 'j', '+'}, {189, 'j', '+'}, {190, 'j', '+'},
    {191, 'k', '+'}, {192, 'm', '+'}, {193, 'v', '+'}, {194, 'w', '+'}, {195, 't', '+'},
    {196, 'q', '-'}, {197, 'n', '+'}, {198, 't', '+'}, {199, 't', '+'}, {200, 'm', '+'},
    {201, 'l', '+'}, {202, 'v', '+'}, {203, 'w', '+'}, {204, 't', '+'}, {205, 'q', '='},
    {206, 'n', '+'}, {207, 'v', '+'}, {208, 'v', '+'}, {209, 'w', '+'}, {210, 'w', '+'},
    {211, 'm', '+'}, {212, 'm', '+'}, {213, 'l', '+'}, {214, 'l', '+'}, {215, 'n', '+'},
    {216, 'n', '+'}, {217, 'j', '+'}, {218, 'l', '+'}, {219, '0', '#'}, {220, 0, '#'},
    {221, 0, '#'},   {222, 0, '#'},   {223, 0, '#'},   {156, '}', '?'}, {227, '{', '?'},
    {241, 'g', '?'}, {242, 'z', '>'}, {243, 'y', '<'}, {248, 'f', 'o'}, {249, '~', '.'},
    {250, '~', '.'}, {254, 0, '*'},   {255, 0, ' '},
};

// CP437's accented letters from code 128 on, as ASCII letters without the accent.
constexpr std::string_view LETTERS_FROM_128 = "CueaaaaceeeiiiAAE??ooouuyOUc???faiounN";

std::optional<StandIn> stand_in(uint8_t code) {
  for (const StandIn& entry : STAND_INS) {
    if (entry.code == code) return entry;
  }
  return std::nullopt;
}

// Gives one printable ASCII character for every code; a code that no step covers, such as 1, ends
// as '?'.
char ascii_form(uint8_t code) {
  if (code == 0) return ' ';
  if (code >= 32 && code < 127) return static_cast<char>(code);
  // Letters are looked up before the table: 130 gives index 2, 'e', and 165 the last one, 'N'.
  // Code 156 gets its '?' here too, so its table entry serves only the line-drawing name.
  if (code >= 128 && code - 128U < LETTERS_FROM_128.size()) return LETTERS_FROM_128[code - 128U];
  const std::optional<StandIn> entry = stand_in(code);
  return entry ? entry->ascii : '?';
}

// The terminal's character for a VT100 line-drawing name, when acsc lists it.
std::optional<char> line_drawing_character(const NarrowTerminal& terminal, char name) {
  const std::string& pairs = terminal.line_drawing_pairs;
  // Steps by whole pairs, so a terminal's character is never taken for a name; an odd last byte is
  // ignored.
  for (size_t at = 0; at + 1 < pairs.size(); at += 2) {
    if (pairs[at] == name) return pairs[at + 1];
  }
  return std::nullopt;
}

}  // namespace

GlyphSet::GlyphSet() {
  for (int code = 0; code < 256; ++code) {
    std::string bytes;
    append_utf8(bytes, cp437_to_unicode(static_cast<uint8_t>(code)));
    plain_[static_cast<size_t>(code)] = bytes;
    // The move empties `bytes`, so the copy into plain_ has to come first.
    glyphs_[static_cast<size_t>(code)] = Glyph{std::move(bytes)};
  }
}

GlyphSet::GlyphSet(const NarrowTerminal& terminal)
    : enter_(terminal.enter_line_drawing), leave_(terminal.leave_line_drawing) {
  // Both strings are needed: without the leaving one, later text would stay in the line-drawing
  // set.
  const bool has_line_drawing = !enter_.empty() && !leave_.empty();
  for (int number = 0; number < 256; ++number) {
    const auto code = static_cast<uint8_t>(number);
    const char32_t character = cp437_to_unicode(code);
    std::optional<char> byte;
    if (character >= 32 && character < 127) {
      byte = static_cast<char>(character);
    } else if (terminal.locale_byte) {
      byte = terminal.locale_byte(character);
    }
    const std::string plain = byte ? std::string(1, *byte) : std::string(1, ascii_form(code));
    plain_[code] = plain;
    glyphs_[code] = Glyph{plain};
    if (byte || !has_line_drawing) continue;
    const std::optional<StandIn> entry = stand_in(code);
    if (!entry || entry->line_drawing == 0) continue;
    if (const std::optional<char> drawn = line_drawing_character(terminal, entry->line_drawing)) {
      // Code 196 has the name 'q'; with the pair "qx" its glyph becomes 'x', flagged as line
      // drawing, while plain_ keeps '-'. Without such a pair the glyph stays '-' as well.
      glyphs_[code] = Glyph{std::string(1, *drawn), true};
    }
  }
}

}  // namespace qx
