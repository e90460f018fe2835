// File steps shared by the deletion, the save, the restore and the recovery.
#include "pallidor/database_files.h"

#include <algorithm>

#include "platform/files/run_time_error.h"

namespace qx::pallidor {
namespace {

// The entries a search finds. Only "no more files", "file not found" and "path
// not found" mean that there are none; any other failed search is a run-time
// stop, so that no step ever takes a failed search for a missing file.
std::vector<std::string> search(FileSystem& files, std::string_view pattern) {
  auto found = files.find_names(pattern, ATTR_ANY_FILE);
  if (found.ok()) return std::move(found.value);
  if (found.code == DOS_NO_MORE_FILES || found.code == DOS_FILE_NOT_FOUND ||
      found.code == DOS_PATH_NOT_FOUND) {
    return {};
  }
  throw RunTimeError{found.code, "find " + std::string(pattern)};
}

std::string upper_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
  return text;
}

}  // namespace

bool file_exists(FileSystem& files, std::string_view path) {
  return !search(files, path).empty();
}

void erase_if_exists(FileSystem& files, std::string_view path) {
  if (file_exists(files, path)) (void)files.remove(path);
}

std::set<std::string> found_names(FileSystem& files, std::string_view pattern) {
  std::set<std::string> names;
  for (std::string& name : search(files, pattern)) names.insert(upper_case(std::move(name)));
  return names;
}

std::string database_entry_name(int number, std::string_view extension) {
  return upper_case("FDB" + std::to_string(number) + std::string(extension));
}

// Built by appending: GCC 12 at -O3 gives a false -Wrestrict on "literal" + std::string.
std::string kind_extension(DatabaseKind kind) {
  std::string extension = ".";
  extension += kind_text(kind);
  return extension;
}

std::string kind_literal(DatabaseKind kind) {
  std::string literal = "\\";
  literal += kind_text(kind);
  literal += "\\FDB";
  return literal;
}

std::string kind_directory(std::string_view file_base_path, DatabaseKind kind) {
  return std::string(file_base_path) + std::string(kind_text(kind)) + "\\";
}

void flush_directory(FileSystem& files, std::string_view directory) {
  check(files.sync_directory(directory), "flush " + std::string(directory));
}

void flush_database_directories(FileSystem& files, std::string_view file_base_path) {
  for (DatabaseKind kind : SAVE_ORDER) {
    flush_directory(files, std::string(file_base_path) + std::string(kind_text(kind)));
  }
}

RenameStep rename_again(FileSystem& files, std::string_view from, std::string_view to) {
  const DosCode code = files.rename(from, to);
  if (code == DOS_OK) return {};
  const bool source_there = file_exists(files, from);
  const bool target_there = file_exists(files, to);
  if (!source_there && target_there) return {RenameOutcome::done_before, code};
  if (source_there && target_there) return {RenameOutcome::target_taken, code};
  if (!source_there) return {RenameOutcome::missing, code};
  return {RenameOutcome::failed, code};
}

}  // namespace qx::pallidor
