// The held list after a move of tagged files that was aborted: the pack that
// ends the move renumbers the source area, and the list shown again holds
// exactly the records left, in their order, each row on its own record with
// its tag; its totals, End and J reach the last of them, and the next move
// takes exactly the files still tagged.
#include <gtest/gtest.h>

#include <algorithm>

#include "tovask/tests/move_fixture.h"
#include "tovask/tests/tovask_fixture.h"

namespace qx::tovask::testing {
namespace {

constexpr int FILES = 6;
constexpr int BAR_SCREEN_ROW = 7;

std::vector<FileDraft> six_files() {
  std::vector<FileDraft> files;
  for (int n = 1; n <= FILES; ++n) {
    files.push_back(FileDraft{.name = "FILE" + std::to_string(n) + ".ZIP",
                              .description = "About file " + std::to_string(n),
                              .size = 1024 * n});
  }
  return files;
}

std::string trimmed(std::string text) {
  text.erase(0, text.find_first_not_of(' '));
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A file row of the list as the screen shows it.
struct ShownRow {
  std::string name;
  std::string size;
  bool tagged = false;
  bool operator==(const ShownRow&) const = default;
};

ShownRow shown_row(const Screen& screen, int screen_row) {
  const std::string line = screen.row_text(screen_row);
  return {trimmed(line.substr(14, 13)), trimmed(line.substr(27, 9)), line.substr(5, 3) == " * "};
}

std::string bar_name(const Screen& screen) {
  return screen.row_text(BAR_SCREEN_ROW)[0] == '>' ? shown_row(screen, BAR_SCREEN_ROW).name : "";
}

class AbortedMoveList : public TovaskTest {
 protected:
  void SetUp() override {
    bbs.write_areas(numbered_areas(3));
    write_area_one_files(six_files());
    // The first file is missing from the area's directory.
    const std::vector<FileDraft> drafts = six_files();
    bbs.write_area_files("C:\\FILES\\A1\\", {drafts.begin() + 1, drafts.end()});
    bbs.make_directory("C:\\FILES\\A2");
    bbs.write_database(2, qx::testing::Database{});
    bbs.write_database(3, qx::testing::Database{});
  }
};

TEST_F(AbortedMoveList, HoldsTheRecordsLeftWithTheirTagsAndTheNextMoveTakesTheTaggedOnes) {
  RowRecorder console{24};
  // Area 1's list, T, ESC, ENTER on area 2: FILE1.ZIP cannot be opened.
  console.add(bar_to_row(1));
  console.add({Key::Enter, 'T', Key::Esc, Key::Down, Key::Enter});
  // Typed while "Unable To Open" is shown: the move is aborted before the
  // second file, then area 1 is chosen again (the list as it is held), the
  // bar taken to both ends and through the tags, and the move made again.
  console.type_when_shown("Unable To Open", {Key::Esc, 'y', 'x', Key::Up, Key::Enter,
                                             Key::Home, Key::End, Key::Home, 'J', 'J', 'J', 'J',
                                             'J', Key::Esc, Key::Down, Key::Enter, MouseEvent{},
                                             'x', Key::Esc});
  ASSERT_EQ(run(console), 0);

  // The list as it was shown again, when Home was pressed.
  const size_t shown_at = bar_to_row(1).size() + 5 + 5;
  const Screen& list = console.screen_at_key(shown_at);
  std::vector<ShownRow> rows;
  for (int screen_row = 2; screen_row <= 11; ++screen_row) {
    if (list.row_text_trimmed(screen_row).empty()) continue;
    rows.push_back(shown_row(list, screen_row));
  }
  EXPECT_EQ(rows, (std::vector<ShownRow>{{"FILE1.ZIP", "1024", false},
                                         {"FILE2.ZIP", "2048", true},
                                         {"FILE3.ZIP", "3072", true},
                                         {"FILE4.ZIP", "4096", true},
                                         {"FILE5.ZIP", "5120", true},
                                         {"FILE6.ZIP", "6144", true}}));
  EXPECT_EQ(list.row_text_trimmed(2), "    1         FILE1.ZIP         1024 02-Nov-24 0000 14-Mar-25   --------");
  EXPECT_EQ(bar_name(list), "FILE6.ZIP");
  EXPECT_EQ(list.row_text_trimmed(18), "About file 6");
  EXPECT_EQ(list.row_text_trimmed(13), "    Total  :     6 Files  21K");
  EXPECT_EQ(list.row_text_trimmed(14), "    Tagged :     5 Files  20K");

  // End reaches the last file, J each tagged one after the untagged first.
  EXPECT_EQ(bar_name(console.screen_at_key(shown_at + 1)), "FILE1.ZIP");
  EXPECT_EQ(console.screen_at_key(shown_at + 1).row_text_trimmed(18), "About file 1");
  EXPECT_EQ(bar_name(console.screen_at_key(shown_at + 2)), "FILE6.ZIP");
  EXPECT_EQ(bar_name(console.screen_at_key(shown_at + 3)), "FILE1.ZIP");
  for (int jump = 1; jump <= 5; ++jump) {
    EXPECT_EQ(bar_name(console.screen_at_key(shown_at + 3 + static_cast<size_t>(jump))),
              "FILE" + std::to_string(jump + 1) + ".ZIP")
        << jump;
  }

  // The second move took exactly the five tagged files; FILE1.ZIP was not
  // tried again.
  EXPECT_EQ(std::ranges::count_if(console.lines,
                                  [](const std::string& line) {
                                    return line.starts_with("Unable To Open");
                                  }),
            1);
  const std::vector<HdrRecord> left = bbs.read_hdr(1);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].file_name(), "FILE1.ZIP");
  std::vector<std::string> moved;
  for (const HdrRecord& record : bbs.read_hdr(2)) moved.push_back(record.file_name());
  EXPECT_EQ(moved, (std::vector<std::string>{"FILE2.ZIP", "FILE3.ZIP", "FILE4.ZIP", "FILE5.ZIP",
                                             "FILE6.ZIP"}));
  for (int n = 2; n <= FILES; ++n) {
    EXPECT_TRUE(bbs.exists("C:\\FILES\\A2\\FILE" + std::to_string(n) + ".ZIP")) << n;
  }
}

}  // namespace
}  // namespace qx::tovask::testing
