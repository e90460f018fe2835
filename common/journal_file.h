// A small journal file, written whole and published in one step, so that the
// name on disk always holds one complete version: the text goes to a work file,
// which FileSystem::replace flushes, renames over the journal and whose
// directory it flushes. Each program keeps its own record format and recovery;
// this is only the file.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace qx {

enum class JournalFound { none, damaged, whole };

// What a start finds under a journal's name: none, a text that is no journal of
// its program (damaged), or a whole one.
template <typename Journal>
struct FoundJournal {
  JournalFound found = JournalFound::none;
  Journal journal{};  // when whole
};

// Writes `text` to `work_path`, then publishes it as `path`; a failure is a
// run-time stop.
void write_journal_file(FileSystem& files, std::string_view path, std::string_view work_path,
                        std::string_view text);
// What is under a journal's name: none, or its text (whole, for the program
// to parse). A file larger than `largest` bytes, more than its program ever
// writes, is damaged and not read: a planted sparse file of gigabytes costs
// nothing. A failed read is a run-time stop.
struct JournalText {
  JournalFound found = JournalFound::none;
  std::string text;
};
JournalText read_journal_file(FileSystem& files, std::string_view path, uint64_t largest);
// Removes the journal and flushes `directory`, so it does not come back after a
// power cut.
void remove_journal_file(FileSystem& files, std::string_view path, std::string_view directory);

}  // namespace qx
