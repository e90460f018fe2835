/*
 * Builds the text in two steps: a private switch supplies the words for a code, and the public
 * function puts the number in front, so a code without words still shows its number.
 */
#include "platform/files/dos_error_text.h"

namespace qx {
namespace {

std::string dos_error_words(DosCode code) {
  switch (code) {
    case DOS_FILE_NOT_FOUND:
      return "file not found";
    case DOS_PATH_NOT_FOUND:
      return "path not found";
    case DOS_TOO_MANY_OPEN_FILES:
      return "too many open files";
    case DOS_ACCESS_DENIED:
      return "access denied";
    case DOS_NOT_SAME_DEVICE:
      return "not the same device";
    case DOS_NO_MORE_FILES:
      return "no more files";
    case DOS_LOCK_VIOLATION:
      return "lock violation";
    case DOS_READ_PAST_END:
      return "read past end";
    case DOS_DISK_WRITE_ERROR:
      return "disk write error";
    case DOS_FILE_NOT_OPEN:
      return "file not open";
    // Empty tells dos_error_text to leave out the comma as well; DOS_OK has no case either, so 0
    // gives "error 0".
    default:
      return {};
  }
}

}  // namespace

std::string dos_error_text(DosCode code) {
  const std::string words = dos_error_words(code);
  return "error " + std::to_string(code) + (words.empty() ? "" : ", " + words);
}

}  // namespace qx
