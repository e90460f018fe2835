// A data file's directory against the walk's refusals and the BBS's own
// directories, by what the directories are, not by how they are spelled.
#include "platform/files/data_directory.h"

#include "platform/files/dos_path.h"

namespace qx {

std::string data_directory_refusal(const FileSystem& files, std::string_view directory,
                                   std::string_view system_directory,
                                   std::string_view file_base) {
  if (std::string refused = files.refusal(directory); !refused.empty()) return refused;
  if (files.placement(directory, system_directory) == FileSystem::Placement::same) {
    return "it is the system directory";
  }
  if (files.placement(directory, file_base) != FileSystem::Placement::apart) {
    return "it is in the file base";
  }
  return {};
}

std::string usable_data_directory(const FileSystem& files, std::string directory,
                                  std::string_view system_directory, std::string_view file_base) {
  if (!names_a_drive(directory)) return directory;
  if (data_directory_refusal(files, directory, system_directory, file_base).empty()) {
    return directory;
  }
  return std::string{NO_SUCH_DRIVE, ':'} + directory;
}

}  // namespace qx
