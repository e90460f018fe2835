#include "common/journal_refusal.h"

#include "platform/files/run_time_error.h"

namespace qx {

std::string journal_refusal_line(std::string_view journal_name, JournalFit fit) {
  std::string line(journal_name);
  line += fit == JournalFit::damaged
              ? " Is Damaged: Nothing Was Changed And The Journal Is Left In Place."
              : " Is Stale, It Does Not Match The Database: Nothing Was Changed.";
  return line;
}

// A read past the end: the journal says less than the BBS needs to act on it.
void stop_on_refused_journal(std::string_view path) {
  throw RunTimeError{DOS_READ_PAST_END, "read " + std::string(path)};
}

}  // namespace qx
