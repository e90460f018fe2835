// File steps shared by the deletion, the save, the restore and the recovery.
#include "pallidor/database_files.h"

#include <algorithm>

namespace qx::pallidor {
namespace {

std::string upper_case(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; });
  return text;
}

}  // namespace

bool file_exists(FileSystem& files, std::string_view path) {
  const auto found = files.find(path, ATTR_ANY_FILE);
  return found.ok() && !found.value.empty();
}

void erase_if_exists(FileSystem& files, std::string_view path) {
  if (file_exists(files, path)) (void)files.remove(path);
}

std::set<std::string> found_names(FileSystem& files, std::string_view pattern) {
  std::set<std::string> names;
  for (const DirEntry& entry : files.find(pattern, ATTR_ANY_FILE).value) {
    names.insert(upper_case(entry.name));
  }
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
