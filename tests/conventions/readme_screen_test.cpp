// The README's first screen shows tovask's file list as the program draws it
// today: a change to the program's screens or to the sample BBS that is not
// carried into the README fails here. The README with the fresh capture is
// written into the build directory, from where scripts/capture-screen.sh
// copies it over README.md.
#include "tests/conventions/readme_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "tests/support/temp_tree.h"

namespace qx::testing {
namespace {

TEST(ReadmeScreen, IsWhatTovaskDrawsOnTheSampleBbs) {
  const std::optional<std::string> drawn =
      capture_sample_file_list(TOVASK_PROGRAM, MAKE_SAMPLE_BBS_PROGRAM);
  ASSERT_TRUE(drawn) << "tovask did not show the sample BBS's file list";
  const std::optional<std::string> shown = readme_capture(README_PATH);
  ASSERT_TRUE(shown) << "README.md has no ```text block after the line " << README_CAPTURE_MARKER;
  std::ofstream(README_CAPTURE_FILE) << *readme_with_capture(README_PATH, *drawn);
  EXPECT_EQ(*shown, *drawn)
      << "README.md's screen is out of date: scripts/capture-screen.sh copies " README_CAPTURE_FILE
         " (README.md with the new capture) over it";
}

TEST(ReadmeScreen, CaptureShowsTheFileListWhole) {
  const std::optional<std::string> drawn =
      capture_sample_file_list(TOVASK_PROGRAM, MAKE_SAMPLE_BBS_PROGRAM);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(std::count(drawn->begin(), drawn->end(), '\n'), 25);
  for (const char* text : {"Tovask v2.00", "MoveTo  FileName", "[T] Tag All", "    Total  : "}) {
    EXPECT_NE(drawn->find(text), std::string::npos) << text << "\n" << *drawn;
  }
}

TEST(ReadmeScreen, BlockIsFoundBetweenMarkerAndFence) {
  TempTree tree;
  tree.write_text("README.md", std::string("# Title\n\n```text\nnot this\n```\n") +
                                   README_CAPTURE_MARKER +
                                   "\n```text\nrow one\n\n  row three\n```\nafter\n");
  EXPECT_EQ(readme_capture(tree.path("README.md")), "row one\n\n  row three\n");
  EXPECT_EQ(readme_with_capture(tree.path("README.md"), "new\n"),
            std::string("# Title\n\n```text\nnot this\n```\n") + README_CAPTURE_MARKER +
                "\n```text\nnew\n```\nafter\n");
  tree.write_text("README.md", std::string(README_CAPTURE_MARKER) + "\n```text\nnever closed\n");
  EXPECT_EQ(readme_capture(tree.path("README.md")), std::nullopt);
  tree.write_text("README.md", "```text\nno marker\n```\n");
  EXPECT_EQ(readme_capture(tree.path("README.md")), std::nullopt);
}

}  // namespace
}  // namespace qx::testing
