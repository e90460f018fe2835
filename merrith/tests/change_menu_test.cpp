// The change menu: its screen, the warning when nothing is tagged, the keys it
// ignores, the question of every letter, and the texts that depend on CONFIG.QX.
#include <gtest/gtest.h>

#include "merrith/tests/merrith_fixture.h"

namespace qx::merrith::testing {
namespace {

// The trailing blank belongs to the prompt: the text is 47 characters long, and the cursor is
// expected right behind it, in column 48.
constexpr std::string_view MENU_PROMPT = "What do you wish to change or [ESC] to Abort : ";

// Each test starts with five areas in use and none tagged. Key indexes count from 0, so after
// Home, ENTER and C the first key of a test's own has index 3, and screen_at_key(3) is the menu as
// it waits for that key.
class ChangeMenuTest : public MerrithTest {
 protected:
  void SetUp() override { write_busy_areas(5); }

  // Tags area 1, opens the menu, then the keys; ESC twice at the end.
  void run_menu(ScriptedConsole& console, std::initializer_list<ScriptItem> menu_keys) {
    // Home is needed because the list opens with the bar on its eleventh line, area 11. With five
    // areas that line is unused, and ENTER would tag nothing there.
    console.add({Key::Home, Key::Enter, 'C'});
    console.add(menu_keys);
    // The first ESC closes the menu and the second the tag list, so menu_keys must have left every
    // question they opened.
    console.add({Key::Esc, Key::Esc});
    EXPECT_EQ(run(console), 0);
  }
};

TEST_F(ChangeMenuTest, ScreenListsEveryLetter) {
  ScriptedConsole console;
  // With no menu keys, key 3 is the first closing ESC, so the screen looked at is the menu before
  // it has reacted to anything.
  run_menu(console, {});
  const Screen& menu = console.screen_at_key(3);
  EXPECT_EQ(menu.row_text_trimmed(1), "Merrith 2.00 - Global File Area Changer");
  EXPECT_EQ(menu.row_text_trimmed(3), "For Distribution to QX BETA Sites ONLY!!!");
  EXPECT_EQ(menu.row_text_trimmed(5), "You may Globally Change ONE of the following:");
  // Cells are given as column, then row, both from 1. 0x0F is white on black.
  EXPECT_EQ(menu.attr(1, 5), 0x0F);
  EXPECT_EQ(menu.row_text_trimmed(6), "");
  const std::string_view letter_lines[] = {
      "A - Group Number                       N - Kill File Not Downloaded by Days",
      "B - AltGroup 1                         O - Kill Files By Age in Days",
      "C - AltGroup 2                         P - Add Password For Tagged Areas",
      "D - AltGroup 3                         Q - Area To Move Old Files To",
      "E - Include Listings in All Groups     R - Age Restriction On Area",
      "F - Include in New Files Scan          S - Convert To Which Extension",
      "G - Include In Upload Dupe Scan        T - Default Cost Of Files",
      "H - Permit Long Descriptions           U - Alternate Upload Area",
      "I - Area Is On CDROM                   V - Upload Security Level",
      "J - Free Files                         W - List Security Level",
      "K - Direct Downloads                   X - Download Security Level",
      "L - Allow Users To Password Uploads    Y - Security Flags",
      "M - Scan Uploads                       Z - CDROM Media Device",
  };
  // Thirteen lines carry the 26 letters in two columns and fill rows 7 to 19, which is why row 20
  // must be the blank one.
  int row = 7;
  for (std::string_view line : letter_lines) {
    EXPECT_EQ(menu.row_text_trimmed(row), line) << row;
    EXPECT_EQ(menu.attr(1, row), 0x03) << row;
    // No line starts with a blank, so its length is also the column of its last letter. Both ends
    // of the row are thus checked for cyan.
    EXPECT_EQ(menu.attr(static_cast<int>(line.size()), row), 0x03) << row;
    ++row;
  }
  EXPECT_EQ(menu.row_text_trimmed(20), "");
  // The untrimmed row is cut to the prompt's length, because trimming would drop the final blank
  // that the cursor position depends on.
  EXPECT_EQ(menu.row_text(21).substr(0, MENU_PROMPT.size()), MENU_PROMPT);
  EXPECT_EQ(menu.attr(1, 21), 0x0F);
  EXPECT_EQ(menu.cursor, (CellPosition{static_cast<int>(MENU_PROMPT.size()) + 1, 21}));
}

// C is pressed without tagging an area first. The file is read once before the 26 runs and
// compared once after them, so a write by any letter shows up at the end.
TEST_F(ChangeMenuTest, EveryLetterWarnsWhenNothingIsTagged) {
  const Bytes before = bbs.read("Files.QX");
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    WatchingConsole console({'C', letter, Key::Esc, Key::Esc});
    EXPECT_EQ(run(console), 0);
    // The warning is visible only during its pause, so it is taken from the screens kept at
    // pauses. ASSERT stops here when there was none, before the first element is used.
    ASSERT_EQ(console.screens_at_pauses.size(), 1u) << letter;
    const Screen& warning = console.screens_at_pauses[0];
    EXPECT_EQ(warning.row_text_trimmed(22), "WARNING There are NO Areas Tagged - Aborting!")
        << letter;
    EXPECT_EQ(warning.attr(1, 22), 0x04);
    // "WARNING" fills columns 1 to 7 in red, and column 9 is the first letter of the white text
    // after it.
    EXPECT_EQ(warning.attr(9, 22), 0x0F);
    EXPECT_EQ(warning.row_text_trimmed(23), "") << "nothing is asked after " << letter;
    // The warning's one second is all the time that passes in the run.
    EXPECT_EQ(console.elapsed_ms(), 1000);
    // Key 2 is the first ESC, after C and the letter: the menu must be back on the screen by then.
    EXPECT_TRUE(console.screen_at_key(2).find("You may Globally Change")) << letter;
  }
  EXPECT_EQ(bbs.read("Files.QX"), before);
}

TEST_F(ChangeMenuTest, ExtendedAndOtherKeysAreIgnored) {
  // Down has the scan code of P, F7 that of A: neither may start a question.
  const Bytes before = bbs.read("Files.QX");
  ScriptedConsole console;
  run_menu(console, {Key::Down, Key::F7, '1', Key::Enter, ' '});
  // Ten keys are taken: three to reach the menu, the five tried and two ESCs. The loop looks at
  // keys 3 to 8, where 4 to 8 show the effect of the five. Key 9 is left out because the tag list
  // reads it, and that screen has its own prompt on row 23.
  for (size_t key = 3; key < console.items_taken() - 1; ++key) {
    EXPECT_EQ(console.screen_at_key(key).row_text_trimmed(23), "") << key;
  }
  EXPECT_EQ(bbs.read("Files.QX"), before);
}

// S and Y have no case here: S has its own tests below, and Y opens screens of its own instead of
// a question on row 23.
struct QuestionCase {
  char letter;
  std::string question;  // row 23 as asked, up to the cursor
  std::string answer;    // typed to leave the question
};
// Failure messages name the letter instead of dumping the case's bytes.
void PrintTo(const QuestionCase& c, std::ostream* out) {
  *out << c.letter;
}

// Deriving from ChangeMenuTest gives each case the five areas and run_menu.
class LetterQuestionTest : public ChangeMenuTest,
                           public ::testing::WithParamInterface<QuestionCase> {};

TEST_P(LetterQuestionTest, AsksOnRow23WithTheCursorBehindTheQuestion) {
  ScriptedConsole console;
  run_menu(console, {GetParam().letter, keys(GetParam().answer)});
  const Screen& asked = console.screen_at_key(4);  // Home, ENTER, C, the letter, then the answer
  const std::string& question = GetParam().question;
  EXPECT_EQ(asked.row_text(23).substr(0, question.size()), question);
  // The trimmed length shows that nothing else stands on the row. For B the question has 39
  // characters, the last one blank: the trimmed row must have 38, and the cursor stands in column
  // 40.
  EXPECT_EQ(asked.row_text_trimmed(23).size(), question.find_last_not_of(' ') + 1);
  EXPECT_EQ(asked.attr(1, 23), 0x0F);
  EXPECT_EQ(asked.cursor, (CellPosition{static_cast<int>(question.size()) + 1, 23}));
}

// A yes/no question is answered by the single key N, while number and text entries need the
// carriage return. Each case is named after its letter, so a letter can occur only once.
INSTANTIATE_TEST_SUITE_P(
    Letters, LetterQuestionTest,
    ::testing::Values(
        QuestionCase{'A', "Tagged Areas Belong To Which Group? (0 = None) : ", "0\r"},
        QuestionCase{'B', "Tagged Areas Alt_Group1 ? (0 = None) : ", "0\r"},
        QuestionCase{'C', "Tagged Areas Alt_Group2 ? (0 = None) : ", "0\r"},
        QuestionCase{'D', "Tagged Areas Alt_Group3 ? (0 = None) : ", "0\r"},
        QuestionCase{'E', "Should Tagged Areas Be Included in ALL Groups? (Y/n) : ", "N"},
        QuestionCase{'F', "Should Tagged Areas Be Scanned For New Files? (Y/n) : ", "N"},
        QuestionCase{'G', "Should Tagged Areas Be Scanned For Duplicate Uploads? (Y/n) : ", "N"},
        QuestionCase{'H', "Should Tagged Areas Allow Long File Descriptions? (Y/n) : ", "N"},
        QuestionCase{'I', "Enter CDROM Drive Letters Only => ", "\r"},
        QuestionCase{'J', "Are File In Tagged Areas Free Downloads? (Y/n) : ", "N"},
        QuestionCase{'K', "Allow Downloads Not In File Database From Tagged Areas? (Y/n) : ", "N"},
        QuestionCase{'L', "Allow Users To Password Protect Uploads To Tagged Areas? (Y/n) : ", "N"},
        QuestionCase{'M', "Scan Uploads To Tagged Areas? (Y/n) : ", "N"},
        QuestionCase{
            'N', "Days To Keep Files Since Last Download [0 Keep Forever]? (0-65535) : ", "0\r"},
        QuestionCase{'O',
                     "Days To Keep Files Since Uploaded [0 Keep Forever]? (0-65535) : ", "0\r"},
        QuestionCase{'P',
                     "Password For All Tagged Areas [15 Characters] (\\ to abort)? : ", "\\\r"},
        QuestionCase{'Q', "Area To Move Old Files To? (0-65535) : ", "0\r"},
        QuestionCase{'R', "Minimum Age Required To Access Tagged Areas? (0-255) : ", "0\r"},
        QuestionCase{'T', "Default Cost Of Files In Tagged Areas? (0-65535) : ", "0\r"},
        QuestionCase{'U', "Alternate Upload Area For Tagged Areas? (0-65535) : ", "0\r"},
        QuestionCase{'V', "Upload Security Level For Tagged Areas? (0-65535) : ", "0\r"},
        QuestionCase{'W', "List Security Level For Tagged Areas? (0-65535) : ", "0\r"},
        QuestionCase{'X', "Download Security Level For Tagged Areas? (0-65535) : ", "0\r"},
        QuestionCase{'Z', "CDROM Media Device number for Tagged Areas? (0-255) : ", "0\r"}),
    [](const auto& param_info) { return std::string(1, param_info.param.letter); });

// The choice runs to 4, so the 5 is refused with the one bell and the question stays open for the
// 4. That number is what area 1, at index 0, then holds.
TEST_F(ChangeMenuTest, ConvertChoiceNumbersTheArchiveTypesInUse) {
  ScriptedConsole console;
  run_menu(console, {'S', keys("5\r"), keys("4\r")});
  EXPECT_EQ(console.screen_at_key(4).row_text_trimmed(23),
            " Convert To : 0) None 1) ZIP  2) ARJ  3) LZH  4) RAR  ? (0-4) :");
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(bbs.read_areas()[0].convert_extension(), 4);
}

TEST_F(ChangeMenuTest, ConvertWithoutArchiveTypesTakesOnlyZero) {
  // The emptied entries must be written to CONFIG.QX before the run, since merrith takes its
  // archive types from that file.
  for (int entry = 1; entry <= 10; ++entry) bbs.config.set_archive_extension(entry, "");
  bbs.write_config();
  ScriptedConsole console;
  // With no type left the range shrinks to 0-0: even 1 rings the bell, and only 0 is accepted.
  run_menu(console, {'S', keys("1\r"), keys("0\r")});
  EXPECT_EQ(console.screen_at_key(4).row_text_trimmed(23), " Convert To : 0) None ? (0-0) :");
  EXPECT_EQ(console.bells(), 1);
  EXPECT_EQ(bbs.read_areas()[0].convert_extension(), 0);
}

}  // namespace
}  // namespace qx::merrith::testing
