// The README's picture of the programs: tovask's file list on a freshly made
// sample BBS, as the real program draws it in an 80 x 25 terminal, and the
// block of README.md that holds it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace qx::testing {

// The 25 rows (UTF-8, trailing blanks removed), each ended by a line feed;
// nothing when the program did not show the list.
std::optional<std::string> capture_sample_file_list(const std::string& tovask_program,
                                                    const std::string& make_sample_bbs_program);

// The text between the README's capture marker line and the end of its
// ```text block; nothing when the README has no such block.
std::optional<std::string> readme_capture(const std::filesystem::path& readme);

// The whole README with `capture` in that block instead.
std::optional<std::string> readme_with_capture(const std::filesystem::path& readme,
                                               const std::string& capture);

inline constexpr const char* README_CAPTURE_MARKER =
    "<!-- tovask's file list, captured: scripts/capture-screen.sh -->";

}  // namespace qx::testing
