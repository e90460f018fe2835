// The line under a run-time stop that tells the sysop what to do when the
// cause is a setting rather than the BBS's files: QX not set, or naming a
// directory without CONFIG.QX; a drive that QX_DRIVES does not map; a program
// that works on the Files.QX of the current directory started elsewhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/files/process.h"
#include "platform/files/run_time_error.h"

namespace qx {

// nullopt when no setting explains the stop.
std::optional<std::string> setting_advice(const RunTimeError& stop, const Process& process,
                                          std::string_view program);

// The run-time error line and, under it, the advice when there is one.
std::string stop_report(const RunTimeError& stop, const Process& process, std::string_view program);

}  // namespace qx
