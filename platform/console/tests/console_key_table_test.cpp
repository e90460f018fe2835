// The key table and the decoder: what each terminal's sequences give, ESC
// alone and with a letter, UTF-8 text, mouse reports, and sequences split
// across reads.
#include <gtest/gtest.h>

#include <cctype>

#include "platform/console/key_table.h"

namespace qx {
namespace {

// Feeds raw terminal bytes to a fresh KeyDecoder and compares the whole list of events that comes
// out. The shared helper first drains what is complete, then drains again as if the wait for more
// bytes had run out, so that a lone ESC or a cut-off sequence settles too. A table of hand-written
// sequences and a loop over key_sequences() both go through it. The timing tests drive the decoder
// directly, because they look at its state between two feeds.
std::vector<InputEvent> decode(std::string_view bytes, bool then_time_out = true) {
  KeyDecoder decoder;
  decoder.feed(bytes);
  std::vector<InputEvent> events;
  while (auto event = decoder.next()) events.push_back(*event);
  if (then_time_out) {
    while (auto event = decoder.next(true)) events.push_back(*event);
  }
  return events;
}

std::vector<InputEvent> keys_of(std::initializer_list<Key> keys) {
  return std::vector<InputEvent>(keys.begin(), keys.end());
}

struct SequenceCase {
  // Also becomes the test's name once punctuation is folded to '_', so two rows must still differ
  // after that folding.
  const char* what;
  // A std::string and not a C string, because the NUL row carries a zero byte and gives its
  // length, 2, explicitly.
  std::string bytes;
  std::vector<InputEvent> events;
};

void PrintTo(const SequenceCase& c, std::ostream* out) {
  *out << c.what;
}

class KeyTable : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(KeyTable, BytesGiveDosKeys) {
  EXPECT_EQ(decode(GetParam().bytes), GetParam().events);
}

// Some literals are split because a hex escape takes in every hex digit after it: "\x1bD" would be
// one number, not ESC and 'D'. X10 reports carry each value plus 32, so " !#" is button 0, column
// 1, row 3, and a leading '#' (35) is 3, the release. C3 A9 is an e with acute accent, 130 in
// CP437, and E2 96 91 is the light shade, 176; the euro sign, E2 82 AC, has no place there.
INSTANTIATE_TEST_SUITE_P(
    Terminals, KeyTable,
    ::testing::Values(
        SequenceCase{"xterm Up", "\x1b[A", keys_of({Key::Up})},
        SequenceCase{"xterm app Down", "\x1bOB", keys_of({Key::Down})},
        SequenceCase{"xterm Left Right", "\x1b[D\x1b[C", keys_of({Key::Left, Key::Right})},
        SequenceCase{"xterm Home End", "\x1b[H\x1b[F", keys_of({Key::Home, Key::End})},
        SequenceCase{"xterm app Home End", "\x1bOH\x1bOF", keys_of({Key::Home, Key::End})},
        SequenceCase{"linux Home End", "\x1b[1~\x1b[4~", keys_of({Key::Home, Key::End})},
        SequenceCase{"rxvt Home End", "\x1b[7~\x1b[8~", keys_of({Key::Home, Key::End})},
        SequenceCase{"Ins Del", "\x1b[2~\x1b[3~", keys_of({Key::Ins, Key::Del})},
        SequenceCase{"PgUp PgDn", "\x1b[5~\x1b[6~", keys_of({Key::PgUp, Key::PgDn})},
        SequenceCase{"xterm F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS",
                     keys_of({Key::F1, Key::F2, Key::F3, Key::F4})},
        SequenceCase{"vt220 F1-F4", "\x1b[11~\x1b[12~\x1b[13~\x1b[14~",
                     keys_of({Key::F1, Key::F2, Key::F3, Key::F4})},
        SequenceCase{"linux F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E",
                     keys_of({Key::F1, Key::F2, Key::F3, Key::F4, Key::F5})},
        SequenceCase{
            "F5-F12", "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~\x1b[23~\x1b[24~",
            keys_of({Key::F5, Key::F6, Key::F7, Key::F8, Key::F9, Key::F10, Key::F11, Key::F12})},
        SequenceCase{"Ctrl arrows", "\x1b[1;5D\x1bOc", keys_of({Key::CtrlLeft, Key::CtrlRight})},
        SequenceCase{"Backspace both ways", "\x7f\x08", keys_of({Key::Backspace, Key::Backspace})},
        SequenceCase{"Enter Tab", "\r\t", keys_of({Key::Enter, Key::Tab})},
        SequenceCase{"lone ESC", "\x1b", keys_of({Key::Esc})},
        SequenceCase{"ESC ESC", "\x1b\x1b", keys_of({Key::Esc, Key::Esc})},
        SequenceCase{"Alt-M Alt-D",
                     "\x1bm\x1b"
                     "D",
                     keys_of({Key::AltM, Key::AltD})},
        SequenceCase{"ESC then digit",
                     "\x1b"
                     "5",
                     keys_of({Key::Esc, '5'})},
        SequenceCase{"Alt-O alone", "\x1bO", keys_of({Key::AltO})},
        SequenceCase{"Alt-[ alone", "\x1b[", keys_of({Key::Esc, '['})},
        SequenceCase{"unknown CSI dropped", "\x1b[99;9Xa", keys_of({'a'})},
        SequenceCase{"unknown SS3 dropped", "\x1bOzb", keys_of({'b'})},
        SequenceCase{"UTF-8 to CP437", "\xc3\xa9\xe2\x96\x91",
                     keys_of({Key::character(130), Key::character(176)})},
        SequenceCase{"UTF-8 outside CP437 dropped",
                     "\xe2\x82\xac"
                     "c",
                     keys_of({'c'})},
        SequenceCase{"stray continuation byte dropped",
                     "\x80"
                     "d",
                     keys_of({'d'})},
        SequenceCase{"NUL dropped", std::string("\0e", 2), keys_of({'e'})},
        SequenceCase{"SGR left press and release",
                     "\x1b[<0;12;5M\x1b[<0;12;5m",
                     {MouseReport{MouseReport::PRESS, 0, 12, 5},
                      MouseReport{MouseReport::RELEASE, 0, 12, 5}}},
        SequenceCase{
            "SGR right and wheel",
            "\x1b[<2;1;1M\x1b[<65;3;4M",
            {MouseReport{MouseReport::PRESS, 2, 1, 1}, MouseReport{MouseReport::WHEEL, 1, 3, 4}}},
        SequenceCase{
            "X10 press and release",
            "\x1b[M !#\x1b[M#!#",
            {MouseReport{MouseReport::PRESS, 0, 1, 3}, MouseReport{MouseReport::RELEASE, 3, 1, 3}}},
        SequenceCase{"malformed SGR dropped", "\x1b[<1;2Mf", keys_of({'f'})}),
    [](const auto& test_case) {
      std::string name;
      for (char ch : std::string(test_case.param.what)) {
        // GoogleTest wants plain identifiers here, so "xterm F1-F4" becomes "xterm_F1_F4"; the
        // cast keeps isalnum defined where char is signed and negative.
        name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      }
      return name;
    });

// Several sequences may stand for one key, so bytes to key is checked for each entry, while key to
// bytes only has to give some sequence that decodes to the same key again.
TEST(KeyTableEntries, EveryEntryDecodesToItsKeyAndBackToBytes) {
  for (const KeySequence& entry : key_sequences()) {
    EXPECT_EQ(decode(entry.bytes), keys_of({entry.key})) << key_name(entry.key);
    // The sequence xterm sends for the key names the same key.
    EXPECT_EQ(decode(key_bytes(entry.key)), keys_of({entry.key})) << key_name(entry.key);
  }
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    const Key alt = Key::extended(*alt_letter_scan(letter));
    EXPECT_EQ(decode(key_bytes(alt)), keys_of({alt})) << letter;
  }
  EXPECT_EQ(key_bytes(Key::Enter), "\r");
  EXPECT_EQ(key_bytes(Key::Esc), "\x1b");
  EXPECT_EQ(key_bytes(Key::character(130)), "\xc3\xa9");
}

TEST(KeyDecoderTiming, AnUnfinishedSequenceWaitsForItsRest) {
  KeyDecoder decoder;
  // The parts add up to ESC [ 2 4, which the '~' fed later completes as F12. Without a time-out
  // even the first ESC must be held back, since it may be the Esc key or the start of a sequence.
  for (std::string_view part : {"\x1b", "[", "2", "4"}) {
    decoder.feed(part);
    EXPECT_EQ(decoder.next(), std::nullopt) << part;
    EXPECT_TRUE(decoder.unfinished());
  }
  decoder.feed("~");
  EXPECT_EQ(decoder.next(), InputEvent{Key::F12});
  EXPECT_FALSE(decoder.unfinished());
}

TEST(KeyDecoderTiming, HalfAUtf8CharacterWaitsAndTimesOutToNothing) {
  KeyDecoder decoder;
  decoder.feed("\xe2\x96");
  EXPECT_EQ(decoder.next(), std::nullopt);
  EXPECT_TRUE(decoder.unfinished());
  // E2 96 is two bytes of a three-byte character: the time-out discards them without an event,
  // where a lone ESC would have become a key.
  EXPECT_EQ(decoder.next(true), std::nullopt);
  EXPECT_FALSE(decoder.unfinished());
}

TEST(KeyDecoderExtra, TerminalDescribedSequencesAreKnownToo) {
  KeyDecoder decoder;
  decoder.add_sequence("\x1b[200z", Key::F3);
  decoder.feed("\x1b[200z");
  EXPECT_EQ(decoder.next(), InputEvent{Key::F3});
}

}  // namespace
}  // namespace qx
