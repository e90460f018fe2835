// File steps shared by the deletion, the save, the restore and the recovery.
#include "pallidor/database_files.h"

#include "platform/files/checked_steps.h"
#include "platform/files/dos_name.h"
#include "platform/files/file_search.h"

namespace qx::pallidor {

void erase_if_exists(FileSystem& files, std::string_view path) {
  if (name_exists(files, path)) (void)files.remove(path);
}

std::set<std::string> found_names(FileSystem& files, std::string_view pattern) {
  std::set<std::string> names;
  // The set compares case-sensitively, so callers must look names up in upper case, as
  // rename_the_rest does with database_entry_name.
  for (const std::string& name : names_found(files, pattern)) names.insert(dos_upper(name));
  return names;
}


std::string kind_literal(DatabaseKind kind) {
  std::string literal = "\\";
  literal += kind_text(kind);
  literal += "\\FDB";
  return literal;
}

std::string kind_directory(std::string_view file_base_path, DatabaseKind kind) {
  // No separator is put after the base path, which must already end with a backslash.
  return std::string(file_base_path) + std::string(kind_text(kind)) + "\\";
}

void flush_database_directories(FileSystem& files, std::string_view file_base_path) {
  for (DatabaseKind kind : SAVE_ORDER) {
    flush_directory(files, std::string(file_base_path) + std::string(kind_text(kind)));
  }
}

RenameStep rename_again(FileSystem& files, std::string_view from, std::string_view to) {
  const DosCode code = files.rename(from, to);
  // The names are looked at only after a failure, and the code returned stays that of the rename,
  // even for done_before.
  if (code == DOS_OK) return {};
  const bool source_there = name_exists(files, from);
  const bool target_there = name_exists(files, to);
  // If a crash follows the rename of FDB5.TMP to number 2, the rerun lands here and ok() is true.
  if (!source_there && target_there) return {RenameOutcome::done_before, code};
  if (source_there && target_there) return {RenameOutcome::target_taken, code};
  // Neither name exists: move_out_of_the_way passes over this outcome, while give_new_number
  // reports it.
  if (!source_there) return {RenameOutcome::missing, code};
  return {RenameOutcome::failed, code};
}

}  // namespace qx::pallidor
