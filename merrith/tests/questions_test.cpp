// The questions of the change menu, asked on their own: the whole-number
// conversion, the number and group entries with their refusals and beeps, the
// yes/no keys, the password and the CD-ROM drive letters.
#include "merrith/questions.h"

#include <gtest/gtest.h>

#include "merrith/whole_number.h"
#include "tests/support/scripted_console.h"

namespace qx::merrith {
namespace {

// An empty value means the conversion must refuse the text. The text is streamed into failure
// messages, so it has to be a real string and not null.
struct ConversionCase {
  const char* text;
  std::optional<int32_t> value;
};
// The quotes make blanks visible in a failure message; without them the cases "", "   " and "5 "
// would be hard to tell apart from an empty text or a plain 5.
void PrintTo(const ConversionCase& c, std::ostream* out) {
  *out << '"' << c.text << '"';
}

class WholeNumberTest : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(WholeNumberTest, Converts) {
  EXPECT_EQ(parse_whole_number(GetParam().text), GetParam().value) << '"' << GetParam().text << '"';
}

// The limits differ by form. "-2147483648" passes because a minus raises the decimal limit to
// 2147483648, while "2147483648" without it is one too large. "$FFFFFFFF" fills all 32 bits and is
// read back as -1; "$100000000" needs a 33rd bit. "-$10" takes the sign first, then the base, and
// gives -16. In "+-5" one sign is consumed, so the minus fails as a digit.
INSTANTIATE_TEST_SUITE_P(
    Texts, WholeNumberTest,
    ::testing::Values(
        ConversionCase{"5", 5}, ConversionCase{"+5", 5}, ConversionCase{"-1", -1},
        ConversionCase{"  42", 42}, ConversionCase{"$10", 16}, ConversionCase{"$ff", 255},
        ConversionCase{"-$10", -16}, ConversionCase{"2147483647", 2147483647},
        ConversionCase{"-2147483648", INT32_MIN}, ConversionCase{"$FFFFFFFF", -1},
        ConversionCase{"0065535", 65535}, ConversionCase{"", std::nullopt},
        ConversionCase{"   ", std::nullopt}, ConversionCase{"+", std::nullopt},
        ConversionCase{"$", std::nullopt}, ConversionCase{"5x", std::nullopt},
        ConversionCase{"5 ", std::nullopt}, ConversionCase{"1.5", std::nullopt},
        ConversionCase{"$1G", std::nullopt}, ConversionCase{"2147483648", std::nullopt},
        ConversionCase{"$100000000", std::nullopt}, ConversionCase{"+-5", std::nullopt}));

// Runs a question against typed lines (each ended with ENTER).
template <typename Question>
auto answer(ScriptedConsole& console, const std::vector<std::string>& lines, Question question) {
  // The whole script is queued before the question runs, so a refused line is simply followed by
  // the next one. The caller keeps the console and can then check its bells, its screens and the
  // keys left.
  for (const std::string& line : lines) console.add({keys(line), Key::Enter});
  return question(console);
}

// Shared by the number and the group tests. The lines before the last are expected to be refused,
// and bells counts only the refusals that beep, so it can be smaller than the number of refused
// lines.
struct EntryCase {
  const char* name;
  std::vector<std::string> lines;  // the last one is accepted
  int32_t value;
  int bells;
};
// Failure messages name the case instead of dumping its bytes.
void PrintTo(const EntryCase& c, std::ostream* out) {
  *out << c.name;
}

class NumberEntryTest : public ::testing::TestWithParam<EntryCase> {};

TEST_P(NumberEntryTest, MinimumAgeTakesZeroTo255) {
  ScriptedConsole console;
  const int32_t value = answer(console, GetParam().lines, [](Console& c) {
    return ask_number(c, "Minimum Age Required To Access Tagged Areas", 0, 255);
  });
  EXPECT_EQ(value, GetParam().value);
  EXPECT_EQ(console.bells(), GetParam().bells);
  // An empty script shows that no earlier line was accepted; otherwise the keys of the later lines
  // would still be waiting.
  EXPECT_EQ(console.items_left(), 0u);
}

// The form of the text counts as well as its value: "-0" is refused although it equals 0, and " 5"
// although parse_whole_number itself skips leading blanks. "$1F" is 1 * 16 + 15 = 31. Of the
// thirteen characters in "0000000000300" the first ten are kept, all zeros, so the answer is 0 and
// the range check never sees 300.
INSTANTIATE_TEST_SUITE_P(
    Entries, NumberEntryTest,
    ::testing::Values(EntryCase{"Accepted", {"255"}, 255, 0}, EntryCase{"Zero", {"0"}, 0, 0},
                      EntryCase{"AboveRangeBeeps", {"300", "255"}, 255, 1},
                      EntryCase{"Hexadecimal", {"$1F"}, 31, 0}, EntryCase{"PlusSign", {"+7"}, 7, 0},
                      EntryCase{"MinusRefused", {"-0", "-1", "3"}, 3, 2},
                      EntryCase{"LeadingBlankRefused", {" 5", "5"}, 5, 1},
                      EntryCase{"EmptyRefused", {"", "9"}, 9, 1},
                      EntryCase{"TrailingTextRefused", {"12a", "12"}, 12, 1},
                      EntryCase{"KeepsTenCharacters", {"0000000000300"}, 0, 0}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(NumberEntry, QuestionShowsItsRangeOnRow23) {
  ScriptedConsole console;
  console.goto_xy(5, 23);
  console.write("left over from before");
  answer(console, {"1"},
         [](Console& c) { return ask_number(c, "Area To Move Old Files To", 0, 65535); });
  // Screen 0 is the one shown when the first key is taken, so it holds the question without the
  // typed digit. The question fills 38 columns and one blank follows, which puts the entry at
  // column 40.
  const Screen& asked = console.screen_at_key(0);
  EXPECT_EQ(asked.row_text_trimmed(23), "Area To Move Old Files To? (0-65535) :");
  EXPECT_EQ(asked.attr(1, 23), 0x0F);
  EXPECT_EQ(asked.cursor, (CellPosition{40, 23}));
}

// 65535 is the largest value of an unsigned 16-bit field. 65536 has to be refused here, because
// stored in such a field it would wrap to 0, which this question offers as "Keep Forever".
TEST(NumberEntry, SixteenBitFieldsTake65535AndRefuse65536) {
  ScriptedConsole console;
  const int32_t value = answer(console, {"65536", "65535"}, [](Console& c) {
    return ask_number(c, "Days To Keep Files Since Last Download [0 Keep Forever]", 0, 65535);
  });
  EXPECT_EQ(value, 65535);
  EXPECT_EQ(console.bells(), 1);
}

class GroupEntryTest : public ::testing::TestWithParam<EntryCase> {};

// The answer comes back as uint16_t and is widened for the comparison with the case's 32-bit
// value, so 65535 compares as 65535 and not as -1.
TEST_P(GroupEntryTest, GroupTakesAWholeNumberForASixteenBitField) {
  ScriptedConsole console;
  const uint16_t value = answer(console, GetParam().lines, [](Console& c) {
    return ask_group(c, "Tagged Areas Belong To Which Group? (0 = None) : ");
  });
  EXPECT_EQ(value, GetParam().value);
  EXPECT_EQ(console.bells(), GetParam().bells);
  EXPECT_EQ(console.items_left(), 0u);
}

// Two kinds of refusal are kept apart. A minus sign, a leading blank or text that is no number is
// asked again without a bell; a number that does not fit in 16 bits beeps. "$FFFFFFFF" converts to
// -1 but has no minus sign in its text, and it belongs to the beeping kind, so with "65536" it
// makes two bells.
INSTANTIATE_TEST_SUITE_P(
    Entries, GroupEntryTest,
    ::testing::Values(EntryCase{"Plain", {"12"}, 12, 0}, EntryCase{"PlusSign", {"+5"}, 5, 0},
                      EntryCase{"Hexadecimal", {"$10"}, 16, 0},
                      EntryCase{"MinusAskedAgainSilently", {"-1", "4"}, 4, 0},
                      EntryCase{"BlankInFrontAskedAgainSilently", {" 5", "5"}, 5, 0},
                      EntryCase{"NotANumberAskedAgainSilently", {"abc", "", "0"}, 0, 0},
                      EntryCase{"Largest", {"65535"}, 65535, 0},
                      EntryCase{"TooLargeForTheFieldBeeps", {"65536", "$FFFFFFFF", "70"}, 70, 2}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST(GroupEntry, RefusedEntryClearsTheLineAndAsksAgain) {
  ScriptedConsole console;
  answer(console, {"-1", "2"},
         [](Console& c) { return ask_group(c, "Tagged Areas Alt_Group1 ? (0 = None) : "); });
  // The screen is taken before '2' is echoed, so a row that ends at the colon proves that the
  // refused "-1" was wiped.
  const Screen& second = console.screen_at_key(3);  // '-', '1', ENTER, then '2'
  EXPECT_EQ(second.row_text_trimmed(23), "Tagged Areas Alt_Group1 ? (0 = None) :");
}

// The last key is the one that answers; keys before it must be ignored. echo is the word expected
// behind the question afterwards.
struct YesNoCase {
  const char* name;
  std::vector<Key> keys;
  bool yes;
  const char* echo;
};
// Failure messages name the case instead of dumping its bytes.
void PrintTo(const YesNoCase& c, std::ostream* out) {
  *out << c.name;
}

class YesNoTest : public ::testing::TestWithParam<YesNoCase> {};

TEST_P(YesNoTest, AnswersOnlyToEnterYAndN) {
  ScriptedConsole console;
  console.add(GetParam().keys);
  EXPECT_EQ(ask_yes_no(console, "Scan Uploads To Tagged Areas"), GetParam().yes);
  // If an ignored key had ended the question early, the keys behind it would remain in the script.
  EXPECT_EQ(console.items_left(), 0u);
  EXPECT_EQ(console.screen().row_text_trimmed(23),
            std::string("Scan Uploads To Tagged Areas? (Y/n) : ") + GetParam().echo);
}

// ENTER alone means yes, the capital letter in "(Y/n)". ESC is not a no: it is passed over like
// any other unlisted key. The extended case starts with the code of N, so mistaking it for a typed
// N would give No at once.
INSTANTIATE_TEST_SUITE_P(
    Keys, YesNoTest,
    ::testing::Values(YesNoCase{"Enter", {Key::Enter}, true, "Yes"},
                      YesNoCase{"Y", {'Y'}, true, "Yes"}, YesNoCase{"LowerY", {'y'}, true, "Yes"},
                      YesNoCase{"N", {'N'}, false, "No"}, YesNoCase{"LowerN", {'n'}, false, "No"},
                      YesNoCase{"OtherKeysIgnored", {'x', '1', Key::Esc, 'n'}, false, "No"},
                      // Scan codes 78 and 89 are the codes of N and Y.
                      YesNoCase{"ExtendedKeysIgnored",
                                {Key::extended('N'), Key::extended('Y'), Key::Down, 'Y'},
                                true,
                                "Yes"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// An empty password and an abort are different results: "" is kept as an empty string, while a
// single backslash gives nullopt. Only the backslash on its own aborts, so two of them are a
// password. The 18 typed letters are cut after the 15th, the O, and their case is kept.
TEST(Password, KeepsFifteenCharactersAsTypedAndABackslashAborts) {
  struct Case {
    std::string typed;
    std::optional<std::string> kept;
  };
  for (const Case& c : {Case{"Secret", "Secret"}, Case{"", ""}, Case{"\\", std::nullopt},
                        Case{"\\\\", "\\\\"}, Case{"AbCdEfGhIjKlMnOpQr", "AbCdEfGhIjKlMnO"}}) {
    ScriptedConsole console;
    EXPECT_EQ(answer(console, {c.typed}, ask_password), c.kept) << c.typed;
    EXPECT_EQ(console.screen_at_key(0).row_text_trimmed(23),
              "Password For All Tagged Areas [15 Characters] (\\ to abort)? :");
  }
}

TEST(CdromDrives, ShowsTheDriveLettersCToZAndAsksForConfirmation) {
  ScriptedConsole console({keys("dE"), Key::Enter, 'y'});
  EXPECT_EQ(ask_cdrom_drives(console), "DE");
  // Keys 0 and 1 are the letters and key 2 is ENTER, so key 3 is the 'y' and its screen shows the
  // confirmation before the answer is echoed.
  const Screen& confirm = console.screen_at_key(3);
  EXPECT_EQ(confirm.row_text_trimmed(23), "D: E:  Are ALL CDRom Drives?");
  EXPECT_EQ(console.screen_at_key(0).row_text_trimmed(23), "Enter CDROM Drive Letters Only =>");
  EXPECT_EQ(console.screen().row_text_trimmed(23), "D: E:  Are ALL CDRom Drives? Yes");
}

// A and b come before C and 1 is no letter, so D alone remains. The second ENTER answers the
// confirmation with its default, yes.
TEST(CdromDrives, OnlyLettersCToZCount) {
  ScriptedConsole console({keys("AD1b"), Key::Enter, Key::Enter});
  EXPECT_EQ(ask_cdrom_drives(console), "D");
  EXPECT_EQ(console.screen().row_text_trimmed(23), "D:  Are ALL CDRom Drives? Yes");
}

// Without a usable letter the question ends right after the entry: these scripts hold no key for a
// confirmation. The last case does reach it and is turned down with N, which gives the same
// nullopt.
TEST(CdromDrives, NothingChangesWithoutDriveLettersOrWithNo) {
  for (const std::string& typed : {std::string(""), std::string("ab"), std::string("12")}) {
    ScriptedConsole console({keys(typed), Key::Enter});
    EXPECT_EQ(ask_cdrom_drives(console), std::nullopt) << typed;
    EXPECT_EQ(console.items_left(), 0u);
  }
  ScriptedConsole console({keys("E"), Key::Enter, 'N'});
  EXPECT_EQ(ask_cdrom_drives(console), std::nullopt);
  EXPECT_EQ(console.screen().row_text_trimmed(23), "E:  Are ALL CDRom Drives? No");
}

// The 25 digits fill the entry, so the D in 26th place is dropped and no drive letter is left. Had
// it been kept, a confirmation would be due, for which the script has no key.
TEST(CdromDrives, KeepsTwentyFiveCharacters) {
  ScriptedConsole console({keys(std::string(25, '1') + "D"), Key::Enter});
  EXPECT_EQ(ask_cdrom_drives(console), std::nullopt);
}

}  // namespace
}  // namespace qx::merrith
