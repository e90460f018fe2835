// Writes the sample BBS under a host directory: root/c is drive C: (with the
// system directory C:\QX, CONFIG.QX, FILES.QX and the file databases under
// C:\QX\FDB\), root/d a CD-ROM D:, root/e a second disk E:, and every area's
// directory with its files.
#pragma once

#include <filesystem>
#include <string>

#include "platform/files/drive_map.h"

namespace qx::sample {

// Drives C:, D: and E: as root/c, root/d and root/e: the sample's, and those of
// every test BBS.
DriveMap sample_drives(const std::filesystem::path& root);

// Stops with RunTimeError when a file cannot be written.
void write_sample_bbs(const std::filesystem::path& root);

// The shell lines that point the programs at the sample: QX_DRIVES, QX and
// the directory to change into.
std::string sample_bbs_settings(const std::filesystem::path& root);

}  // namespace qx::sample
