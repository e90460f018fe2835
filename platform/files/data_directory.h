// Whether a directory named by a data file (an area's path in FILES.QX) may
// hold the files a job moves, lists or reads: not when its way is refused
// (host_walk.h), and not when it is the system directory or lies in the file
// base, where a record would move CONFIG.QX, FILES.QX or a database away.
#pragma once

#include <string>
#include <string_view>

#include "platform/files/file_system.h"

namespace qx {

// Why not, in words; empty when it may. The three are DOS directory paths.
std::string data_directory_refusal(const FileSystem& files, std::string_view directory,
                                   std::string_view system_directory,
                                   std::string_view file_base);

// The directory as a job takes it: as it stands when it may be used, else on
// NO_SUCH_DRIVE ("?:C:\QX\"), so that it counts as on a missing drive and a
// message shows the path as the data file gave it.
std::string usable_data_directory(const FileSystem& files, std::string directory,
                                  std::string_view system_directory, std::string_view file_base);

}  // namespace qx
