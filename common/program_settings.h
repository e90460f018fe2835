// What each program keeps of CONFIG.QX, in one place, so that it is plain which
// program reads which setting and in what form:
//
//   tovask    the file base path: at most 79 characters, as they stand;
//   pallidor  the file base path: up to 255 characters, ended with a backslash;
//   merrith   the archive types: the numbered choices of its "Convert To"
//             question.
//
// Finding CONFIG.QX and reading its record is config.h; the rest of each
// program's load_config (its QX capacity, its open mode) stays with the program.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/config.h"

namespace qx {

// tovask: at most 79 characters, as they stand.
std::string tovask_file_base_path(const ConfigRecord& config);
// pallidor: up to 255 characters, a backslash appended when missing.
std::string pallidor_file_base_path(const ConfigRecord& config);

// merrith's archive-type choices: slot i = running number, ") ", the extension
// and two blanks, cut to 10; free entries leave their slot empty.
struct ArchiveTypeChoices {
  std::array<std::string, ARCHIVE_TYPE_COUNT> slots{};
  uint8_t count = 0;
};
ArchiveTypeChoices archive_type_choices(const ConfigRecord& config);

}  // namespace qx
