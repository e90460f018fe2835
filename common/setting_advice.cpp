/*
 * Works out from a stop's code and its "where" text whether a setting is to blame, and words the
 * advice. The path is first cut out of "where"; its drive is then looked up in the drive map, and
 * only after that do the missing-file cases follow, CONFIG.QX before a bare Files.QX. stop_report
 * puts the result under the error line.
 */
#include "common/setting_advice.h"

#include "common/area_record.h"
#include "common/config.h"
#include "platform/files/dos_name.h"

namespace qx {
namespace {

// The DOS path of a stop's "where" ("open C:\QX\CONFIG.QX"): what follows the step.
std::string_view stopped_path(const RunTimeError& stop) {
  // Cut at the first space only, so a path with spaces in it stays whole. The result is a view
  // into stop.where and must not outlive the stop.
  const std::string_view where = stop.where;
  const size_t space = where.find(' ');
  return space == std::string_view::npos ? where : where.substr(space + 1);
}

std::string_view last_component(std::string_view path) {
  // Without a separator the whole path comes back; setting_advice relies on that to recognise a
  // name given without a directory.
  const size_t backslash = path.find_last_of("\\/");
  return backslash == std::string_view::npos ? path : path.substr(backslash + 1);
}

bool names(std::string_view path, std::string_view file) {
  return dos_upper(last_component(path)) == dos_upper(file);
}

std::optional<char> drive_letter(std::string_view path) {
  // The size is tested first, so an empty or one-character path never has its second character
  // read.
  if (path.size() < 2 || path[1] != ':') return std::nullopt;
  const char letter = dos_upper(path[0]);
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return letter;
}

// "Drive D: is not in QX_DRIVES (now "C=/srv/bbs/c"): add it, as in
// QX_DRIVES="C=/srv/bbs/c;D=/path/of/drive/d"."
std::string unmapped_drive(char letter, const Process& process) {
  const std::string drives = process.env("QX_DRIVES");
  // The suggested entry is added behind the present map, so copying the advice keeps the drives
  // already there. For 'D' it is "D=/path/of/drive/d".
  const std::string entry = std::string(1, letter) + "=/path/of/drive/" +
                            static_cast<char>(letter - 'A' + 'a');
  std::string text = "Drive " + std::string(1, letter) + ": is not in QX_DRIVES (";
  text.append(drives.empty() ? "not set" : "now \"" + drives + "\"");
  return text.append("): add it, as in QX_DRIVES=\"")
      .append(drives.empty() ? entry : drives + ";" + entry)
      .append("\".");
}

std::string no_config(const Process& process) {
  const std::string qx = process.env("QX");
  if (qx.empty()) {
    return "QX is not set: set it to the Quorvex system directory, the one that holds "
           "CONFIG.QX (for example QX='C:\\QX').";
  }
  std::string text = "QX is \"" + qx + "\"";
  // The host path is shown only when there is one and it differs from QX's own text, so the
  // message does not say the same thing twice.
  const std::string host = process.files.host_path(qx);
  if (!host.empty() && host != qx) text.append(" (").append(host).append(")");
  return text.append(", which holds no CONFIG.QX: set QX to the Quorvex system directory.");
}

}  // namespace

std::optional<std::string> setting_advice(const RunTimeError& stop, const Process& process,
                                          std::string_view program) {
  const std::string_view path = stopped_path(stop);
  if (const std::optional<char> letter = drive_letter(path)) {
    // Asked before the code is looked at: an unmapped drive explains the stop whatever its code
    // is.
    if (process.files.drives().root(*letter).empty()) return unmapped_drive(*letter, process);
  }
  const bool missing = stop.code == DOS_FILE_NOT_FOUND || stop.code == DOS_PATH_NOT_FOUND;
  if (!missing) return std::nullopt;
  if (names(path, CONFIG_FILE_NAME)) return no_config(process);
  // A Files.QX without a directory is the current directory's.
  if (path == last_component(path) && names(path, AREA_FILE_NAME)) {
    return std::string(program) + " works on the Files.QX of the current directory (" +
           process.files.current_directory() +
           "), which has none: cd to the Quorvex system directory and start it again.";
  }
  return std::nullopt;
}

std::string stop_report(const RunTimeError& stop, const Process& process, std::string_view program) {
  std::string text = run_time_error_line(stop);
  if (const std::optional<std::string> advice = setting_advice(stop, process, program)) {
    text.append("\n").append(*advice);
  }
  return text;
}

}  // namespace qx
