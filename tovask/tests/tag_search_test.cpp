// The tag searches K and F: the keyword in names and in description windows, the
// pattern search, the progress line, ESC with its question, and an empty answer.
#include "tovask/screens/tag_search.h"

#include <gtest/gtest.h>

#include "platform/files/run_time_error.h"
#include "tovask/tests/tovask_fixture.h"

namespace qx::tovask::testing {
namespace {

// A description of `length` characters with `keyword` at 1-based position `at`.
std::string with_keyword_at(const std::string& keyword, size_t at, size_t length) {
  std::string text(length, '.');
  text.replace(at - 1, keyword.size(), keyword);
  return text;
}

TEST(DescriptionWindowsTest, AKeywordOfFiftyIsFoundAnywhereButFiftyOneNotAcrossAWindowEdge) {
  const std::string fifty(50, 'K');
  const std::string fifty_one(51, 'K');
  for (size_t at = 1; at + 50 - 1 <= 900; at += 7) {
    const std::string text = with_keyword_at(fifty, at, 900);
    EXPECT_TRUE(description_holds(text, text.size() + 1, fifty)) << at;
  }
  // Positions 200 to 249: inside window 1 (1-249).
  const std::string in_first = with_keyword_at(fifty, 200, 600);
  EXPECT_TRUE(description_holds(in_first, in_first.size() + 1, fifty));
  // Positions 200 to 250: past window 1, before window 2 (201-449).
  const std::string across = with_keyword_at(fifty_one, 200, 600);
  EXPECT_FALSE(description_holds(across, across.size() + 1, fifty_one));
  const std::string later = with_keyword_at(fifty_one, 201, 600);
  EXPECT_TRUE(description_holds(later, later.size() + 1, fifty_one));
}

TEST(DescriptionWindowsTest, TheLastWindowEndsWithTheDescription) {
  // 249 characters: window 1, then 201-249.
  const std::string text = with_keyword_at("END", 247, 249);
  EXPECT_TRUE(description_holds(text, 250, "END"));
  EXPECT_FALSE(description_holds("", 1, "X"));
  // No zero byte within the buffer: all of it is looked at.
  const std::string full = with_keyword_at("LAST", 31997, 32000);
  EXPECT_TRUE(description_holds(full, 32000, "LAST"));
  EXPECT_TRUE(description_holds("Readme first", 13, "README"));
}

// The windows one by one, each folded to capitals and searched on its own,
// as the search is defined: the one search of the whole text must agree.
bool held_by_a_window(std::string_view description, size_t length, std::string_view keyword) {
  for (size_t start = 0; start < length && start < description.size(); start += 200) {
    std::string window(description.substr(start, 249));
    for (char& c : window) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    if (window.find(keyword) != std::string::npos) return true;
  }
  return false;
}

TEST(DescriptionWindowsTest, OneSearchOfTheWholeTextAgreesWithTheWindowsOneByOne) {
  for (const size_t keyword_length : {1, 7, 49, 50, 51, 120, 249, 250}) {
    const std::string keyword(keyword_length, 'K');
    for (size_t at = 1; at + keyword_length - 1 <= 700; ++at) {
      // In lower case, behind a first copy that no window holds whole.
      std::string text = with_keyword_at(std::string(keyword_length, 'k'), at, 700);
      if (at > keyword_length + 60)
        text.replace(150, keyword_length, std::string(keyword_length, 'k'));
      for (const size_t length :
           {text.size() + 1, size_t{1}, size_t{200}, size_t{201}, size_t{32000}}) {
        EXPECT_EQ(description_holds(text, length, keyword), held_by_a_window(text, length, keyword))
            << "keyword of " << keyword_length << " at " << at << ", length " << length;
      }
    }
  }
}

// A letter over and over starts the keyword everywhere: found where the rest
// follows it, in any case, and nowhere else.
TEST(DescriptionWindowsTest, AKeywordIsFoundAmongCopiesOfItsFirstLetter) {
  const std::string ns(600, 'n');
  EXPECT_FALSE(description_holds(ns, ns.size() + 1, "NOWHERE"));
  const std::string text = ns.substr(0, 300) + "nowhere" + ns.substr(0, 293);
  EXPECT_TRUE(description_holds(text, text.size() + 1, "NOWHERE"));
  EXPECT_TRUE(description_holds(ns, ns.size() + 1, "NNN"));
}

class TagSearchTest : public TovaskTest {
 protected:
  void SetUp() override {
    bbs.write_areas(numbered_areas(2));
    write_area_one_files({
        FileDraft{.name = "readme.txt", .description = "nothing here"},
        FileDraft{.name = "TOOLS.ZIP", .description = "Please Readme first", .size = 2048},
        FileDraft{.name = "GAME.ARJ", .description = "A game", .size = 4096},
        FileDraft{.name = "OTHER.ZIP", .description = "xx", .size = 1024},
    });
  }
  std::vector<bool> tags() const {
    std::vector<bool> result;
    for (int row = 1; row <= 4; ++row)
      result.push_back(state->list.file_table[static_cast<size_t>(row)].tagged);
    return result;
  }
};

TEST_F(TagSearchTest, AKeywordInLowerCaseTagsNamesAndDescriptions) {
  ScriptedConsole console;
  run_area_one_list(console, {'k', keys("readme"), Key::Enter, NO_KEY_WAITING, Key::Down});
  EXPECT_EQ(tags(), (std::vector<bool>{true, true, false, false}));
  const Screen& asking = console.screen_at_key(3);
  EXPECT_EQ(asking.row_text_trimmed(24), "Enter String to Search For :");
  EXPECT_EQ(asking.attr(1, 24), attr(15, 0));
  // After the search the list shows the new totals and row 25 is cleared.
  const Screen& after = console.screen_at_key(11);
  EXPECT_EQ(after.row_text_trimmed(14), "    Tagged :     2 Files  2K");
  EXPECT_EQ(after.row_text_trimmed(25), "");
}

TEST_F(TagSearchTest, RunningTheSameSearchTwiceChangesNothingMore) {
  ScriptedConsole console;
  run_area_one_list(console, {'K', keys("game"), Key::Enter, NO_KEY_WAITING, 'K', keys("game"),
                              Key::Enter, NO_KEY_WAITING});
  EXPECT_EQ(tags(), (std::vector<bool>{false, false, true, false}));
  EXPECT_EQ(state->tag_totals().tagged_count, 1);
  EXPECT_EQ(state->tag_totals().tagged_size, 4096);
}

TEST_F(TagSearchTest, AFilenamePatternTagsMatchingNamesOnly) {
  ScriptedConsole console;
  run_area_one_list(console, {'f', keys("*.ZIP"), Key::Enter, NO_KEY_WAITING, 'F', keys("*.arj"),
                              Key::Enter, NO_KEY_WAITING});
  EXPECT_EQ(tags(), (std::vector<bool>{false, true, false, true}));
  EXPECT_EQ(console.screen_at_key(3).row_text_trimmed(24), "Enter Filenames to Tag :");
}

TEST_F(TagSearchTest, AnEmptyAnswerTagsNothingAndShowsNoProgress) {
  PausingConsole console;
  run_area_one_list(console, {'F', Key::Enter, 'K', Key::Enter});
  EXPECT_EQ(tags(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(console.screen_at_key(4).row_text_trimmed(25), "");
}

TEST_F(TagSearchTest, EscAnsweredNoGoesOnAndYesKeepsTheTagsSoFar) {
  // Every file matches "E"; ESC is waiting before the first file is looked at.
  ScriptedConsole no_console;
  run_area_one_list(no_console, {'K', keys("e"), Key::Enter, Key::Esc, 'n', NO_KEY_WAITING});
  EXPECT_EQ(tags(), (std::vector<bool>{true, true, true, true}));
  const Screen& asked = no_console.screen_at_key(6);
  EXPECT_EQ(asked.row_text_trimmed(25), "Abort Keyword Search (y/N)? :");
  EXPECT_EQ(asked.attr(1, 25), attr(14, 4));

  ScriptedConsole yes_console;
  run_area_one_list(yes_console, {'F', keys("*"), Key::Enter, Key::Esc, 'Y'});
  EXPECT_EQ(tags(), (std::vector<bool>{false, false, false, false}));
  EXPECT_EQ(yes_console.screen_at_key(6).row_text_trimmed(25), "Abort Filename Search (y/N)? :");
  EXPECT_EQ(yes_console.screen_at_key(7).row_text_trimmed(25), "");
}

TEST_F(TagSearchTest, TheProgressShowsTheRecordShareOfTheAreaAlsoAfterADeclinedAbort) {
  PausingConsole console;
  run_area_one_list(console, {'F', keys("*"), Key::Enter, Key::Esc, Key::Enter, NO_KEY_WAITING});
  const std::string tail = "% Of Area Scanned" + std::string(42, ' ') + "[ESC] to Abort";
  // The whole-number share after the answer, then each file's rounded share.
  const std::vector<std::string> expected = {"  25" + tail, "  25" + tail, "  50" + tail,
                                             "  75" + tail, " 100" + tail};
  std::vector<std::string> shown;
  for (const std::string& row : console.rows_presented) {
    if (row.find("Scanned") != std::string::npos) shown.push_back(row);
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(tags(), (std::vector<bool>{true, true, true, true}));
}

}  // namespace
}  // namespace qx::tovask::testing
