/*
 * Moves a journal's text between memory and disk, with check turning a failed file step into a
 * run-time stop. Writing goes create, write, close, replace, so the published name is touched only
 * by the last step. Reading reports a missing or oversized file as a result, not a stop, which
 * leaves the decision to the caller.
 */
#include "common/journal_file.h"

#include <array>
#include <span>

#include "platform/files/checked_steps.h"
#include "platform/files/run_time_error.h"

namespace qx {

void write_journal_file(FileSystem& files, std::string_view path, std::string_view work_path,
                        std::string_view text) {
  const std::string where = "write " + std::string(work_path);
  auto created = files.create(work_path, 1);
  check(created.code, "create", work_path);
  const auto bytes = std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  const auto written = created.value.block_write(bytes);
  check(written.code, where);
  // The count is compared as well as the code: a write that took only part of the text would
  // otherwise be published as a cut journal.
  if (written.value != text.size()) throw RunTimeError{DOS_DISK_WRITE_ERROR, where};
  // Closed before the replace, so that an error reported at the close still keeps the old journal
  // in place.
  check(created.value.close(), where);
  check(files.replace(work_path, path), "replace", path);
}

JournalText read_journal_file(FileSystem& files, std::string_view path, uint64_t largest) {
  const std::string where = "read " + std::string(path);
  auto opened = files.open(path, 1, FileAccess::read_only);
  // Having no journal is an ordinary start, so the default result (none) is returned; other open
  // errors stop at the check below.
  if (opened.code == DOS_FILE_NOT_FOUND) return {};
  check(opened.code, where);
  const DosResult<uint64_t> size = opened.value.size_in_records();
  check(size.code, where);
  if (size.value > largest) return {JournalFound::damaged, {}};
  std::string text;
  text.reserve(static_cast<size_t>(size.value));
  std::array<uint8_t, 4096> block{};
  // Up to one byte past the largest: a file still growing is cut there, and
  // is damaged as a larger one is.
  while (text.size() <= largest) {
    const auto got = opened.value.block_read(block);
    check(got.code, where);
    if (got.value == 0) break;
    text.append(reinterpret_cast<const char*>(block.data()), got.value);
  }
  check(opened.value.close(), where);
  if (text.size() > largest) return {JournalFound::damaged, {}};
  return {JournalFound::whole, std::move(text)};
}

void remove_journal_file(FileSystem& files, std::string_view path, std::string_view directory) {
  check(files.remove(path), "erase", path);
  flush_directory(files, directory);
}

}  // namespace qx
