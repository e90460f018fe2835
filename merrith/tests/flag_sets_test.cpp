// Security flag sets: the code check, the per-flag change, the three screens,
// and the pass on disk that touches only the chosen group of the chosen set.
#include <gtest/gtest.h>

#include <optional>
#include <utility>

#include "merrith/flag_codes.h"
#include "merrith/tests/merrith_fixture.h"

namespace qx::merrith::testing {
namespace {

// A valid entry has eight characters, each one of *, -, X or O, with small x and o accepted too.
// Two of the invalid entries do have eight characters and fail only on the last one, an A and a
// blank.
TEST(FlagCodes, ValidOnlyWithExactlyEightKnownCodes) {
  for (const char* valid :
       {"********", "X*O-****", "x*o-****", "XXXXXXXX", "--------", "oOxX-*-*"}) {
    EXPECT_TRUE(valid_flag_codes(valid)) << valid;
  }
  for (const char* invalid : {"", "XXXXXXX", "XXXXXXXXX", "X*O-***A", "X*O-*** ", "12345678"}) {
    EXPECT_FALSE(valid_flag_codes(invalid)) << invalid;
  }
}

// The bytes of one flag group before and after the codes are applied: one bit per flag in each
// byte, the first code standing for the lowest bit.
struct FlagCase {
  const char* codes;
  uint8_t on_before, off_before, on_after, off_after;
};

// X sets the flag's on bit and clears its off bit, O does the reverse, - clears both and * leaves
// both. In "*X*O*-**", starting from on 0x00 and off 0xFF, X gives on 0x02 and takes 0x02 from
// off, O keeps 0x08 in off, and - takes 0x20 from it, which leaves off 0xDD.
TEST(FlagCodes, EachCodeChangesOnlyItsFlag) {
  for (const FlagCase& c :
       {FlagCase{"X*O-****", 0x00, 0x04, 0x01, 0x04}, FlagCase{"x*o-****", 0x00, 0x04, 0x01, 0x04},
        FlagCase{"********", 0x5A, 0xA5, 0x5A, 0xA5}, FlagCase{"--------", 0x5A, 0xA5, 0x00, 0x00},
        FlagCase{"XXXXXXXX", 0x0F, 0xF0, 0xFF, 0x00}, FlagCase{"OOOOOOOO", 0x0F, 0xF0, 0x00, 0xFF},
        FlagCase{"*X*O*-**", 0x00, 0xFF, 0x02, 0xDD}}) {
    for (size_t group = 0; group < 4; ++group) {
      SecurityFlags flags;
      flags.flags_on = {0x11, 0x22, 0x33, 0x44};
      flags.flags_off = {0x88, 0x44, 0x22, 0x11};
      // The copy is taken while all four groups hold their filler bytes, and only the tested group
      // is then given its result. A change that reached another group would make the two differ.
      SecurityFlags expected = flags;
      flags.flags_on[group] = c.on_before;
      flags.flags_off[group] = c.off_before;
      expected.flags_on[group] = c.on_after;
      expected.flags_off[group] = c.off_after;
      apply_flag_codes(flags, group, c.codes);
      EXPECT_EQ(flags, expected) << c.codes << " group " << group;
    }
  }
}

// Tagging 2, 3 and 5 of six areas leaves untagged records before, between and after the tagged
// ones, so a write to a wrong record shows in the file comparison.
class FlagSetTest : public MerrithTest {
 protected:
  void SetUp() override { write_busy_areas(6); }

  // Tags areas 2, 3 and 5, opens the menu, presses Y and then the keys.
  void run_flags(WatchingConsole& console, std::initializer_list<ScriptItem> flag_keys) {
    console.add(tag_keys({2, 3, 5}));
    console.add({'C', 'Y'});
    console.add(flag_keys);
    console.add({Key::Esc, Key::Esc});
    EXPECT_EQ(run(console), 0);
  }
  // Index of the first key after Y, where the set question waits. The 2 counts C and Y.
  size_t first_flag_key() const { return tag_keys({2, 3, 5}).size() + 2; }

  // FILES.QX with `change` made to areas 2, 3 and 5.
  Bytes expected_file(FlagSet set, const std::function<void(SecurityFlags&)>& change) const {
    std::vector<AreaRecord> expected = areas;
    // Records are indexed from 0, so 1, 2 and 4 are areas 2, 3 and 5.
    for (size_t i : {1u, 2u, 4u}) {
      SecurityFlags flags = expected[i].flags(set);
      change(flags);
      expected[i].set_flags(set, flags);
    }
    // The expectation is the whole file and not just the flags, so it also covers the untagged
    // areas and every other field.
    return area_file_bytes(expected);
  }
};

TEST_F(FlagSetTest, ScreensAskForSetGroupAndCodes) {
  WatchingConsole console;
  // Small letters are typed on purpose: the screens must still echo "List" and a capital A. Eight
  // stars are valid codes that change no flag.
  run_flags(console, {'l', 'a', keys("********\r")});
  const size_t first = first_flag_key();

  const Screen& sets = console.screen_at_key(first);
  EXPECT_EQ(sets.row_text_trimmed(1), "Merrith 2.00 - Global File Area Changer");
  EXPECT_EQ(sets.row_text_trimmed(5), "Valid Flag Sets Are:");
  EXPECT_EQ(sets.attr(1, 5), 0x0D);
  EXPECT_EQ(sets.row_text_trimmed(7), "[L]ist Security Flags");
  EXPECT_EQ(sets.row_text_trimmed(8), "[U]pload Security Flags");
  EXPECT_EQ(sets.row_text_trimmed(9), "[D]ownload Security Flags");
  // In "[U]pload" the brackets in columns 1 and 3 are light grey, and only the key letter between
  // them is white.
  EXPECT_EQ(sets.attr(1, 8), 0x07);
  EXPECT_EQ(sets.attr(2, 8), 0x0F);
  EXPECT_EQ(sets.attr(3, 8), 0x07);
  EXPECT_EQ(sets.row_text_trimmed(11), "Update Which Flag Set? :");
  EXPECT_EQ(sets.attr(1, 11), 0x0F);

  const Screen& groups = console.screen_at_key(first + 1);
  EXPECT_EQ(groups.row_text_trimmed(11), "Update Which Flag Set? : List");
  // The question takes 25 columns with its final blank, so column 26 is the first letter of the
  // echoed set name, in yellow.
  EXPECT_EQ(groups.attr(26, 11), 0x0E);
  EXPECT_EQ(groups.row_text_trimmed(12), "");
  EXPECT_EQ(groups.row_text_trimmed(13), "Change Which List Security Flags? [A-D] :");
  EXPECT_EQ(groups.attr(1, 13), 0x0E);

  const Screen& codes = console.screen_at_key(first + 2);
  EXPECT_EQ(codes.row_text_trimmed(13), "Change Which List Security Flags? [A-D] : A");
  EXPECT_EQ(codes.row_text_trimmed(15), "Flag Codes :");
  EXPECT_EQ(codes.row_text_trimmed(17),
            "  *  Do Not Change This Flag - Leave as it is in Files.Qx");
  EXPECT_EQ(codes.row_text_trimmed(18),
            "  -  Users Flag May Be ON Or OFF For The Tagged File Areas To Be Accessed");
  EXPECT_EQ(codes.row_text_trimmed(19),
            "  X  Users Flag Must Be ON For The Tagged File Areas To Be Accessed");
  EXPECT_EQ(codes.row_text_trimmed(20),
            "  O  Users Flag Must Be OFF For The Tagged File Areas To Be Accessed");
  EXPECT_EQ(codes.row_text_trimmed(22), "              12345678");
  EXPECT_EQ(codes.row_text_trimmed(23), "Enter Flags :");
  // The guide's 1 stands above the first typed code.
  EXPECT_EQ(codes.cursor, (CellPosition{15, 23}));
  EXPECT_EQ(codes.ch(15, 22), '1');
}

// ENTER at the group question leaves without a change, so the three runs can follow one another on
// the same file.
TEST_F(FlagSetTest, EachSetIsEchoedAndNamedInTheGroupQuestion) {
  struct SetCase {
    char key;
    std::string name;
  };
  for (const SetCase& c :
       {SetCase{'l', "List"}, SetCase{'U', "Upload"}, SetCase{'d', "Download"}}) {
    WatchingConsole console;
    run_flags(console, {c.key, Key::Enter});
    const Screen& groups = console.screen_at_key(first_flag_key() + 1);
    EXPECT_EQ(groups.row_text_trimmed(11), "Update Which Flag Set? : " + c.name) << c.key;
    // The set's name moves the cursor: the question has 42 characters for List and 46 for
    // Download, so the cursor stands in column 43 or 47.
    const std::string question = "Change Which " + c.name + " Security Flags? [A-D] : ";
    EXPECT_EQ(groups.row_text(13).substr(0, question.size()), question) << c.key;
    EXPECT_EQ(groups.cursor, (CellPosition{static_cast<int>(question.size()) + 1, 13})) << c.key;
  }
}

// One pass case: the keys after Y pick the set and the group, the codes are
// typed, and the chosen group of areas 2, 3 and 5 holds the bytes `after`.
struct PassCase {
  // The name becomes part of the test's name, so it must be unique and made of letters and digits.
  const char* name;
  Key set_key;
  Key group_key;
  std::string typed;
  // The set and group must be the ones that set_key and group_key choose, because the expected
  // file is built from these two and the run from the keys. Groups count from 0: A is 0 and D is
  // 3.
  FlagSet set;
  size_t group;
  std::optional<std::pair<uint8_t, uint8_t>> before;  // (on, off) set first
  std::optional<std::pair<uint8_t, uint8_t>> after;   // nullopt: as they were
};
void PrintTo(const PassCase& c, std::ostream* out) {
  *out << c.name;
}

class FlagSetPassTest : public FlagSetTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(FlagSetPassTest, OnlyTheChosenGroupOfTheTaggedAreasChanges) {
  const PassCase& c = GetParam();
  const auto set_group = [&c](SecurityFlags& flags, std::pair<uint8_t, uint8_t> bytes) {
    flags.flags_on[c.group] = bytes.first;
    flags.flags_off[c.group] = bytes.second;
  };
  if (c.before) {
    for (size_t i : {1u, 2u, 4u}) {
      SecurityFlags flags = areas[i].flags(c.set);
      set_group(flags, *c.before);
      // The start bytes go into `areas` as well as into the file, because expected_file builds on
      // `areas`.
      areas[i].set_flags(c.set, flags);
    }
    bbs.write_areas(areas);
  }
  // Read only now, so that it includes the start bytes written above.
  const Bytes before = bbs.read("Files.QX");
  const Bytes expected =
      c.after ? expected_file(c.set, [&](SecurityFlags& flags) { set_group(flags, *c.after); })
              : before;
  if (c.after) {
    // If the start bytes already equalled the result, the case would pass even though the run
    // wrote nothing.
    ASSERT_NE(expected, before) << "the case must change something";
  }

  WatchingConsole console;
  run_flags(console, {c.set_key, c.group_key, keys(c.typed + "\r")});
  EXPECT_EQ(bbs.read("Files.QX"), expected);
  // The count is the same for the unchanged codes: each tagged area is still shown twice.
  EXPECT_EQ(console.row_24_shown.size(), 6u);  // reading and writing areas 2, 3, 5
}

// Where no start bytes are given, the areas keep those of the fixture. Eight X give on 255 and off
// 0, eight O the reverse, and eight - give 0 in both. "OOOOOOOOjunk" must give on 0 and off 255,
// just as its first eight letters alone would.
INSTANTIATE_TEST_SUITE_P(
    Codes, FlagSetPassTest,
    ::testing::Values(
        PassCase{"ListGroupAExample", 'L', 'A', "X*O-****", FlagSet::list, 0,
                 std::pair<uint8_t, uint8_t>{0, 4}, std::pair<uint8_t, uint8_t>{1, 4}},
        PassCase{"ListGroupAExampleInSmallLetters", 'L', 'A', "x*o-****", FlagSet::list, 0,
                 std::pair<uint8_t, uint8_t>{0, 4}, std::pair<uint8_t, uint8_t>{1, 4}},
        PassCase{"UploadGroupDAllRequiredOn", 'u', 'D', "XXXXXXXX", FlagSet::upload, 3,
                 std::nullopt, std::pair<uint8_t, uint8_t>{255, 0}},
        PassCase{"DownloadGroupBFreeFlags", 'D', 'b', "--------", FlagSet::download, 1,
                 std::nullopt, std::pair<uint8_t, uint8_t>{0, 0}},
        // Unchanged codes rewrite the records as they were.
        PassCase{"UnchangedCodes", 'L', 'C', "********", FlagSet::list, 2, std::nullopt,
                 std::nullopt},
        // A longer entry is cut to eight codes.
        PassCase{"LongerEntryCutToEightCodes", 'L', 'A', "OOOOOOOOjunk", FlagSet::list, 0,
                 std::nullopt, std::pair<uint8_t, uint8_t>{0, 255}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// Keys pressed after Y that must end the flag questions without a change. Each list has to lead
// back to the menu by itself, as the two ESCs that follow are meant for the menu and the tag list.
struct LeaveCase {
  const char* name;
  std::vector<Key> keys;
};
// Failure messages name the case instead of dumping its bytes.
void PrintTo(const LeaveCase& c, std::ostream* out) {
  *out << c.name;
}

class FlagSetLeaveTest : public FlagSetTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(FlagSetLeaveTest, NothingIsWrittenAndTheMenuComesBack) {
  const Bytes before = bbs.read("Files.QX");
  WatchingConsole console;
  // The keys are added here one group at a time because the case holds them in a vector, while
  // run_flags takes an initializer list.
  console.add(tag_keys({2, 3, 5}));
  console.add({'C', 'Y'});
  console.add(GetParam().keys);
  console.add({Key::Esc, Key::Esc});
  EXPECT_EQ(run(console), 0);
  EXPECT_EQ(bbs.read("Files.QX"), before);
  // No area was shown on row 24, so the pass over the tagged areas did not even start.
  EXPECT_TRUE(console.row_24_shown.empty());
  // The last two keys taken are the ESCs. The screen at the first of them must be the menu, which
  // shows that a refused entry is not asked for again.
  EXPECT_TRUE(console.screen_at_key(console.items_taken() - 2).find("You may Globally Change"));
}

// Returns the keys with each character of the text and an ENTER added. For L, A and seven X that
// makes ten keys; an empty text adds just the ENTER.
std::vector<Key> typed(std::vector<Key> before, std::string_view text) {
  for (char ch : text) before.push_back(ch);
  before.push_back(Key::Enter);
  return before;
}

// The last three cases reach the codes and fail there: one too short, one with an unknown eighth
// letter and one empty. The others press ENTER at the set or group question, two of them after
// extended keys that must not count as answers.
INSTANTIATE_TEST_SUITE_P(
    Entries, FlagSetLeaveTest,
    ::testing::Values(
        LeaveCase{"EnterAtSetQuestion", {Key::Enter}},
        LeaveCase{"EnterAtGroupQuestion", {'L', Key::Enter}},
        // Extended keys whose scan codes equal L, D and U, or A to D (F7 to F10), do not answer.
        LeaveCase{"ExtendedKeysIgnored", {Key::extended('L'), Key::extended('U'), Key::Enter}},
        LeaveCase{"FunctionKeysAreNoGroup", {'U', Key::F7, Key::F10, Key::Enter}},
        LeaveCase{"SevenCodes", typed({'L', 'A'}, "XXXXXXX")},
        LeaveCase{"UnknownCode", typed({'L', 'A'}, "XXXXXXXY")},
        LeaveCase{"EmptyCodes", typed({'L', 'A'}, "")}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace qx::merrith::testing
