// The manual pages against the programs: each screen's subsection of a page's
// KEYS lists exactly the keys the screen acts on (found by pressing every key on
// the real program), and every key the screen or its key help names in square
// brackets. A key added to a screen, or to a page, without the other fails here.
#include "tests/conventions/man_page_keys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "merrith/merrith.h"
#include "pallidor/pallidor.h"
#include "tests/conventions/key_probe.h"
#include "tests/conventions/key_words.h"
#include "tests/support/bbs_fixture.h"
#include "tovask/tovask.h"

namespace qx::testing {
namespace {

// A BBS of 45 named areas on C:, so that every list movement moves something;
// area 1 has 30 files and area 21 three.
struct ProbeBbs {
  BbsFixture bbs;
  ProbeBbs() {
    std::vector<AreaDraft> areas;
    for (int n = 1; n <= 45; ++n) {
      areas.push_back({.name = std::string("Area ").append(std::to_string(n)),
                       .path = std::string("C:\\FILES\\A").append(std::to_string(n)).append("\\")});
    }
    bbs.write_areas(areas);
    bbs.write_database(1, make_database(files(30)));
    bbs.write_database(21, make_database(files(3)));
  }
  static std::vector<FileDraft> files(int count) {
    std::vector<FileDraft> drafts;
    for (int n = 1; n <= count; ++n) {
      drafts.push_back({.name = std::string("FILE").append(std::to_string(n)).append(".ZIP"),
                        .description = "File number"});
    }
    return drafts;
  }
};

ScriptOutcome run_tovask(const Script& script) {
  ProbeBbs probe;
  return play_script(script,
                     [&](Console& console) { tovask::run_tovask(console, probe.bbs.process); });
}
ScriptOutcome run_merrith(const Script& script) {
  ProbeBbs probe;
  return play_script(script,
                     [&](Console& console) { merrith::run_merrith(console, probe.bbs.process); });
}
ScriptOutcome run_pallidor(const Script& script) {
  ProbeBbs probe;
  return play_script(script,
                     [&](Console& console) { pallidor::run_pallidor(console, probe.bbs.process); });
}

Script repeated(Key key, int times) {
  return Script(static_cast<size_t>(times), ScriptItem(key));
}
Script joined(Script first, const Script& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

struct ScreenKeys {
  std::string page;
  std::string section;
  ScriptRunner run;
  // Scripts that bring the screen up; a key acts when it acts in any of them
  // (pallidor's paste needs a cut area, its cut an empty buffer).
  std::vector<Script> states;
  // Scripts that show the screen's key help.
  std::vector<Script> help_views;
};

void PrintTo(const ScreenKeys& screen, std::ostream* out) {
  *out << screen.page << ": " << screen.section;
}

// The picker's bar in the middle of the list; the file list of area 1 with its
// bar in the middle of its 30 files.
const Script PICKER = joined({Key::Home}, repeated(Key::Down, 20));
const Script FILE_LIST = joined({Key::Home, Key::Enter}, repeated(Key::Down, 10));

const ScreenKeys SCREENS[] = {
    {"tovask", "Area picker", run_tovask, {PICKER}, {joined(PICKER, {Key::F1})}},
    {"tovask", "File list", run_tovask, {FILE_LIST}, {}},
    {"merrith", "Area list", run_merrith, {{}}, {{Key::F1}}},
    {"merrith", "Change menu", run_merrith, {{'C'}}, {}},
    {"pallidor", "Area list", run_pallidor, {{}, {Key::Left}}, {{Key::F1}}},
};

std::filesystem::path page_path(const std::string& page) {
  return std::filesystem::path(MAN_PAGE_DIR) / (page + ".1");
}

bool contains(const std::vector<Key>& keys, const Key& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::vector<Key> page_keys(const ScreenKeys& screen) {
  const ManPageKeys page = read_man_page_keys(page_path(screen.page));
  const auto section = page.find(screen.section);
  if (section == page.end()) {
    ADD_FAILURE() << screen.page << ".1 has no KEYS subsection \"" << screen.section << "\"";
    return {};
  }
  std::vector<Key> keys;
  for (const std::string& name : section->second) {
    const std::optional<std::vector<Key>> named = keys_named(name);
    if (!named) {
      ADD_FAILURE() << screen.page << ".1 names \"" << name << "\", which is no key";
      continue;
    }
    keys.insert(keys.end(), named->begin(), named->end());
  }
  return keys;
}

class ScreenKeysTest : public ::testing::TestWithParam<ScreenKeys> {};

TEST_P(ScreenKeysTest, ActsOnExactlyTheKeysItsPageLists) {
  const ScreenKeys& screen = GetParam();
  const std::vector<Key> listed = page_keys(screen);
  std::vector<Key> acting;
  for (const Script& state : screen.states) {
    ASSERT_FALSE(screen.run(state).ended) << "the screen did not come up";
    for (const Key& key : keys_that_act(screen.run, state)) {
      if (!contains(acting, key)) acting.push_back(key);
    }
  }
  for (const Key& key : acting) {
    EXPECT_TRUE(contains(listed, key)) << key_name(key) << " acts but the page does not list it";
  }
  for (const Key& key : listed) {
    EXPECT_TRUE(contains(acting, key)) << key_name(key) << " is listed but does nothing";
  }
}

TEST_P(ScreenKeysTest, EveryKeyItNamesIsOnThePage) {
  const ScreenKeys& screen = GetParam();
  const std::vector<Key> listed = page_keys(screen);
  std::vector<Script> views = screen.states;
  views.insert(views.end(), screen.help_views.begin(), screen.help_views.end());
  for (const Script& view : views) {
    const Screen shown = screen.run(view).screen;
    for (const std::string& word : bracketed_words(shown)) {
      const std::optional<std::vector<Key>> named = keys_named(word);
      ASSERT_TRUE(named) << "[" << word << "] names no key:\n" << shown.dump();
      for (const Key& key : *named) {
        EXPECT_TRUE(contains(listed, key)) << "[" << word << "] is shown but not on the page";
      }
    }
  }
}

std::string test_name(const ::testing::TestParamInfo<ScreenKeys>& info) {
  std::string name = info.param.page + "_";
  for (char ch : info.param.section) name += ch == ' ' ? '_' : ch;
  return name;
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenKeysTest, ::testing::ValuesIn(SCREENS), test_name);

// The probe itself: a screen that ignores a key is told apart from one that acts.
TEST(ManPageKeys, ProbeTellsActingKeysFromIgnoredOnes) {
  const std::vector<Key> acting = keys_that_act(run_pallidor, {});
  EXPECT_TRUE(contains(acting, Key::Down));
  EXPECT_TRUE(contains(acting, Key::Esc));
  EXPECT_FALSE(contains(acting, Key('K')));  // a typed K does not cut
  EXPECT_FALSE(contains(acting, Key::F2));
}

TEST(ManPageKeys, BracketedWordsAreReadFromEveryRow) {
  Screen screen;
  const std::string top = "[T]ag-All   [RETURN] Tag";
  const std::string bottom = "[Cursor Left]  [open";
  for (size_t i = 0; i < top.size(); ++i)
    screen.set(static_cast<int>(i) + 1, 1, {static_cast<uint8_t>(top[i]), 7});
  for (size_t i = 0; i < bottom.size(); ++i)
    screen.set(static_cast<int>(i) + 1, 25, {static_cast<uint8_t>(bottom[i]), 7});
  EXPECT_EQ(bracketed_words(screen), (std::set<std::string>{"T", "RETURN", "Cursor Left"}));
}

TEST(ManPageKeys, NamesAsPagesAndHelpScreensWriteThem) {
  struct Case {
    std::string name;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"Up", {Key::Up}},
      {"PgDn", {Key::PgDn}},
      {"ENTER", {Key::Enter}},
      {"RETURN", {Key::Enter}},
      {"ESC", {Key::Esc}},
      {"Alt-M", {Key::AltM}},
      {"Cursor Left", {Key::Left}},
      {"INS", {Key::Ins}},
      {"F1", {Key::F1}},
      {"Space", {Key::Space}},
      {"t", {Key('T')}},
      {"!", {Key('!')}},
      {"A to C", {Key('A'), Key('B'), Key('C')}},
  };
  for (const Case& c : cases) {
    const std::optional<std::vector<Key>> keys = keys_named(c.name);
    ASSERT_TRUE(keys) << c.name;
    EXPECT_EQ(*keys, c.keys) << c.name;
  }
  EXPECT_FALSE(keys_named("Unused"));
  EXPECT_EQ(split_names("Up, Down, PgUp"), (std::vector<std::string>{"Up", "Down", "PgUp"}));
}

}  // namespace
}  // namespace qx::testing
